#pragma once

#include <iosfwd>
#include <optional>

#include "cli/sized_options.h"
#include "table/codes.h"
#include "table/formats.h"
#include "table/options.h"

namespace rovenda::cli {

// What rovenda-table writes: the table file itself, or a file that a
// toolchain reads as it stands, in the layout `table`.
struct TableLayout {
  bool text = true;
  table::FormatLayout table;
  // When set, the file is a reader of the table instead of its codes.
  std::optional<ReaderRequest> reader;
};

// The layout that the options ask for. An option given that the chosen
// format does not apply to, an unknown format, a name that is no identifier
// of the format's language or codes the format cannot hold is a usage
// error: says why on `err`, gives nothing. The codes are of `shape`.
std::optional<TableLayout> chooseLayout(const OptionValues& values, const table::CodeShape& shape,
                                        std::ostream& err);

}  // namespace rovenda::cli
