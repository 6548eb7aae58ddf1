#pragma once

#include <optional>

#include "table/fields.h"
#include "window/services.h"
#include "window/status_line.h"

namespace rovenda::window {

// Saves the table that `fields` make, run afresh, as the choice says, in
// the format of the path's suffix or else the one chosen, whole or not at
// all. Every format but bin and the text table starts with the recipe of
// the rovenda-table command that makes the same file. None when it was
// saved; else what the status line says: the name does not fit the format,
// the run failed, or the file could not be written (the old file, if any,
// then stays as it was).
std::optional<StatusLine::Error> saveTable(const table::Fields& fields, const SaveChoice& choice);

}  // namespace rovenda::window
