#pragma once

#include <string>
#include <string_view>

namespace rovenda {

// The engine reads formulas as Windows-1251 bytes; the rest of the program
// speaks UTF-8. These two functions are the edge between them.

// UTF-8 to Windows-1251. A character that Windows-1251 lacks, and every byte
// of a malformed UTF-8 sequence, becomes "?".
std::string utf8ToCp1251(std::string_view utf8);
// The same, appended to `out` (whose buffer can so be used again).
void appendCp1251(std::string& out, std::string_view utf8);

// How many bytes of `utf8`, from `at` on, become one Windows-1251 character
// (at < utf8.size()).
std::size_t utf8CharacterLength(std::string_view utf8, std::size_t at);

// Windows-1251 to UTF-8. The one unassigned byte (0x98) becomes "?".
std::string cp1251ToUtf8(std::string_view cp1251);

}  // namespace rovenda
