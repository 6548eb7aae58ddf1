#pragma once

#include <optional>
#include <string>
#include <vector>

#include "table/fields.h"
#include "table/formats.h"
#include "window/save_formats.h"
#include "window/services.h"
#include "window/status_line.h"

namespace rovenda::window {

// The layout of a run's table in the format chosen, with the recipe that
// makes it again: the window's code shape and per-line value, its HEX or
// DEC where the format writes either, the name and the header.
table::FormatLayout saveLayoutOf(const table::Fields& fields, SaveKind kind,
                                 const std::string& name, const std::string& path);

// The options of the rovenda-table command that writes the same file (its
// name, without the folder): every text field of the run and the switches
// that are on, each where the format takes it. The window keeps the
// command line's code rules (its Byte or Word, ties to even, saturation),
// so no rule of them is said.
std::vector<std::string> recipeOptions(const table::Fields& fields, SaveKind kind,
                                       const std::string& name, const std::string& path);

// Saves the table that `fields` make, run afresh, as the choice says: whole
// or not at all. None when it was saved; else what the status line says:
// the name does not fit the format, the run failed, or the file could not
// be written (the old file, if any, then stays as it was).
std::optional<StatusLine::Error> saveTable(const table::Fields& fields, const SaveChoice& choice);

}  // namespace rovenda::window
