#pragma once

#include <optional>

#include "table/fields.h"
#include "window/services.h"
#include "window/status_line.h"

namespace rovenda::window {

// A run to make again for saving: its fields, "%0" at its first point (the
// last value of the run before it), and whether the run read "%0".
struct RunToSave {
  const table::Fields& fields;
  double previous = 0.0;
  bool readPrevious = false;
};

// Saves the table of the run, made again, as the choice says, in the
// format of the path's suffix or else the one chosen, whole or not at all.
// Every format but bin and the text table starts with the recipe of the
// rovenda-table command that makes the same file; a run whose "%0" carried
// on from the run before makes a table no command makes, and goes without.
// None when it was saved; else what the status line says: the name does not
// fit the format, the run failed, or the file could not be written (the old
// file, if any, then stays as it was).
std::optional<StatusLine::Error> saveTable(const RunToSave& run, const SaveChoice& choice);

}  // namespace rovenda::window
