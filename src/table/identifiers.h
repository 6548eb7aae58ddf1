#pragma once

#include <string>
#include <string_view>

#include "table/options.h"

namespace rovenda::cli {

// Why `name` cannot name a C table array, or "" when it can. The array is
// declared at file scope in a file meant for both C and C++ and included
// beside <stdint.h>, <stddef.h> and <limits.h>; a name that is no identifier,
// a keyword of either language, a name the standards reserve, a name those
// headers declare, define or reserve, a macro GCC predefines, `main` or
// `std` would break it. A name ending in "_" is refused too: the include
// guard NAME_H of a whole header would hold "__". The reason reads after the
// quoted name: "is declared by <stdint.h>".
std::string cNameProblem(std::string_view name);

// Why `name` cannot name the VHDL constant, or "" when it can: a basic
// identifier (ASCII letters and digits, single "_" between them, a letter
// first) that is no reserved word and hides no name that std.standard,
// ieee.std_logic_1164 and ieee.numeric_std make visible, nor a library or
// package the file uses. VHDL ignores case, so these match in any case.
std::string vhdlNameProblem(std::string_view name);

// Why `name` cannot name a Verilog module, or "" when it can: a simple
// identifier (ASCII letters, digits and "_", no digit first) that is no
// keyword of Verilog-2005.
std::string verilogNameProblem(std::string_view name);

// Why `name` cannot name what the format writes (a C array, a VHDL
// constant or entity, a Verilog module), or "" when it can or the format
// names nothing.
std::string nameProblemOf(Format format, std::string_view name);

}  // namespace rovenda::cli
