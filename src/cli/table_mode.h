#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rovenda::cli {

// The table mode of rovenda-table: builds the window's schema without a
// window, fills the fields from the options, presses "Расчитать" and lets the
// start timer run. Returns the exit code: 0 done, 1 a formula failure or a
// table that could not be written (also to `out`), 2 usage.
int runTableMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rovenda::cli
