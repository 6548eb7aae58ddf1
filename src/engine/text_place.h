#pragma once

#include <string>
#include <string_view>

namespace rovenda {

// "line:column" of the character at `offset` of a formula text: a carriage
// return starts a new line (a line feed right behind it goes with it);
// everything else, a lone line feed and a tab included, is one column.
std::string lineColumnOf(std::string_view text, int offset);

}  // namespace rovenda
