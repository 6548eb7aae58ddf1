#pragma once

#include <string>
#include <vector>

namespace rovenda::cli {

// A depfile in Make's syntax, which Make, Ninja, CMake and Meson read: a
// rule for each output naming `input` as what it depends on. Spaces, '#'
// and '$' in a path are escaped as Make reads them.
std::string depfileText(const std::vector<std::string>& outputs, const std::string& input);

}  // namespace rovenda::cli
