#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rovenda::cli {

// A unified diff of a file's bytes against what they should be, taken as
// lines: "--- PATH" and "+++ PATH (made)", then one hunk from the first line
// that differs to the last one, with up to three lines of context either
// side. Only its first `most` lines are shown, and how many are left out is
// said after them. Characters that do not show are escaped (\r, \t, \xHH).
std::string unifiedDiff(std::string_view old, std::string_view made, const std::string& path,
                        std::size_t most);

}  // namespace rovenda::cli
