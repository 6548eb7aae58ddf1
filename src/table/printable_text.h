#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rovenda::cli {

// How many bytes the character at text[at] takes when it is printable: 1
// for printable ASCII, 2 to 4 for a valid UTF-8 sequence of a character
// that is no C1 control (U+0080 to U+009F); 0 for a control character, DEL,
// or a byte that starts no valid sequence there.
std::size_t printableLength(std::string_view text, std::size_t at);

// The letter by which C and the shell's dollar-single-quotes write a
// control character, 't' for a tab: one of t n v f r, or 0 for the others.
char controlLetter(char c);

// A text for a message: printable characters as they are, the rest as
// \t \n \v \f \r or \xHH.
std::string visible(std::string_view text);

}  // namespace rovenda::cli
