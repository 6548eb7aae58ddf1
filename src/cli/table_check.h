#pragma once

#include <istream>
#include <optional>
#include <string>

#include "table/fields.h"
#include "table/formats.h"
#include "table/run.h"

namespace rovenda::cli {

// What holding a file against the table its recipe makes found.
struct TableCheck {
  std::string difference;                        // "" when the file is what the recipe makes
  std::optional<table::FormulaFailure> failure;  // the run failed before a difference was known
};

// The file, from its current place, against the table that `fields` make
// in `layout`'s format, held a line at a time as the table is made and
// only up to the first line that differs. The head (recipe, declarations)
// is held first, before any value is made. The values' lines are made in
// one run: in C and VHDL their columns are as wide as the widest code of
// the whole run, which the first line of values in the file tells; the
// run then makes sure of it. Where the codes' widths vary (signed HEX, DEC)
// a difference is known only once the widest code is: after it the run
// goes on measuring, until it has seen a code as wide as any can be or
// its end; a file whose columns are not the run's differs in its first
// line of values, which a second run finds within that line.
TableCheck checkTableFile(const table::Fields& fields, const table::FormatLayout& layout,
                          std::istream& file);

}  // namespace rovenda::cli
