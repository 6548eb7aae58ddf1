#pragma once

#include <string_view>

namespace rovenda::cli {

// Whether `name` may name a table array at file scope in both C and C++:
// ASCII letters, digits and "_", a letter first (a leading "_" is reserved
// at file scope), no keyword of either language and none of the stdint
// types that the file itself uses.
bool isCIdentifier(std::string_view name);

// Whether `name` is a VHDL basic identifier that is no reserved word: ASCII
// letters and digits, single "_" between them, a letter first; no reserved
// word and none of the library names that the file itself uses. VHDL
// ignores case, so these are matched in any case.
bool isVhdlIdentifier(std::string_view name);

}  // namespace rovenda::cli
