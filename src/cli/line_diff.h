#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rovenda::cli {

// A unified diff of a file's bytes against what they should be, taken as
// lines, as diff -u makes it: "--- PATH" and "+++ PATH (made)", then hunks
// of the fewest lines removed and added, with three lines of context, those
// that come close merged. Only its first `most` lines after the two names
// are shown, and how many are left out is said after them. Characters that
// do not show are escaped (\r, \t, \xHH).
std::string unifiedDiff(std::string_view old, std::string_view made, const std::string& path,
                        std::size_t most);

}  // namespace rovenda::cli
