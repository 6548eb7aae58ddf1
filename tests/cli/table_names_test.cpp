/*
 * Checks that the table mode of the command line refuses names that would break the generated C or
 * VHDL table and accepts names just beside each rule. Each case in the one table runs runTableMode
 * with its format and name, a count of 2 and output "-". An accepted name must exit 0 and appear
 * in the output stream. A refused name must exit 2, leave the output stream empty, and start the
 * error stream with "--name:", the quoted name and the case's reason. Close look-alikes are
 * accepted while exact matches are refused, e.g. "int8", "Int8_t" and "INT8_MAXIMUM" pass in C
 * while "INT8_MAX" does not.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/table_mode.h"

namespace rovenda::cli::test {
namespace {

// One run of the table mode: the format and the name it is given, and the reason expected after
// the quoted name when the name is refused.
struct NameCase {
  // Passed as the --format argument; the table uses only "c" and "vhdl", and a name may be
  // accepted in one and refused in the other, as "class" and "uint8_t" are.
  const char* format;
  // Passed unchanged as the --name argument; the empty string is a case of its own, refused by
  // both formats.
  const char* name;
  const char* problem;  // what follows the quoted name; nullptr: accepted
};

// Names at the edges of each rule, and the names that the help and the
// README give as refused. The consumers' own verdict on accepted names is
// table_names_consumers_test.py's.
constexpr NameCase nameCases[] = {
    {"c", "sine_8", nullptr},
    {"c", "Sine", nullptr},
    {"c", "int8", nullptr},
    {"c", "Int8_t", nullptr},
    {"c", "uint8_t_table", nullptr},
    {"c", "INT8_MAXIMUM", nullptr},
    {"c", "size", nullptr},
    {"c", "null", nullptr},
    {"c", "Main", nullptr},
    {"c", "standard", nullptr},
    {"c", "final", nullptr},
    {"c", "signal", nullptr},
    {"c", "8sine", "is not a C identifier"},
    {"c", "", "is not a C identifier"},
    {"c", "sine table", "is not a C identifier"},
    {"c", "sine-8", "is not a C identifier"},
    {"c", "таблица", "is not a C identifier"},
    {"c", "int", "is a keyword of C and C++"},
    {"c", "typeof", "is a keyword of C"},
    {"c", "restrict", "is a keyword of C"},
    {"c", "class", "is a keyword of C++"},
    {"c", "and", "is a keyword of C++"},
    {"c", "or", "is a keyword of C++"},
    {"c", "xor_eq", "is a keyword of C++"},
    {"c", "co_await", "is a keyword of C++"},
    {"c", "wchar_t", "is a keyword of C++"},
    {"c", "_sine", "begins with \"_\", which C and C++ reserve at file scope"},
    {"c", "_Sine", "begins with \"_\" and a capital, which C and C++ reserve"},
    {"c", "_Bool", "begins with \"_\" and a capital, which C and C++ reserve"},
    {"c", "sine__8", "holds \"__\", which C and C++ reserve"},
    {"c", "uint32_t", "is declared by <stdint.h>"},
    {"c", "intptr_t", "is declared by <stdint.h>"},
    {"c", "uint_fast16_t", "is declared by <stdint.h>"},
    {"c", "INT8_MAX", "is defined by <stdint.h>"},
    {"c", "UINT16_MAX", "is defined by <stdint.h>"},
    {"c", "SIZE_MAX", "is defined by <stdint.h>"},
    {"c", "INT64_C", "is defined by <stdint.h>"},
    {"c", "ptrdiff_t", "is declared by <stddef.h>"},
    {"c", "size_t", "is declared by <stddef.h>"},
    {"c", "max_align_t", "is declared by <stddef.h>"},
    {"c", "NULL", "is defined by <stddef.h>"},
    {"c", "offsetof", "is defined by <stddef.h>"},
    {"c", "CHAR_BIT", "is defined by <limits.h>"},
    {"c", "INT_MAX", "is defined by <limits.h>"},
    {"c", "PATH_MAX", "is defined by <limits.h>"},
    {"c", "int128_t", "is a name that <stdint.h> reserves"},
    {"c", "UINT128_MAX", "is a name that <stdint.h> reserves"},
    {"c", "linux", "is a macro that GCC predefines in its GNU modes"},
    {"c", "main", "names the program's entry function"},
    {"c", "std", "is the namespace of the C++ standard library"},
    {"c", "sine_", "ends in \"_\": the include guard NAME_H would hold \"__\""},
    {"vhdl", "Sine_8", nullptr},
    {"vhdl", "class", nullptr},
    {"vhdl", "uint8_t", nullptr},
    {"vhdl", "std_logic2", nullptr},
    {"vhdl", "arg", nullptr},
    {"vhdl", "numbers", nullptr},
    {"vhdl", "sine__8", "is not a VHDL identifier"},
    {"vhdl", "sine_", "is not a VHDL identifier"},
    {"vhdl", "_sine", "is not a VHDL identifier"},
    {"vhdl", "8sine", "is not a VHDL identifier"},
    {"vhdl", "sine-8", "is not a VHDL identifier"},
    {"vhdl", "", "is not a VHDL identifier"},
    {"vhdl", "SIGNAL", "is a reserved word of VHDL"},
    {"vhdl", "vunit", "is a reserved word of VHDL"},
    {"vhdl", "note", "is declared by std.standard"},
    {"vhdl", "Error", "is declared by std.standard"},
    {"vhdl", "failure", "is declared by std.standard"},
    {"vhdl", "TRUE", "is declared by std.standard"},
    {"vhdl", "false", "is declared by std.standard"},
    {"vhdl", "natural", "is declared by std.standard"},
    {"vhdl", "positive", "is declared by std.standard"},
    {"vhdl", "bit", "is declared by std.standard"},
    {"vhdl", "boolean", "is declared by std.standard"},
    {"vhdl", "string", "is declared by std.standard"},
    {"vhdl", "character", "is declared by std.standard"},
    {"vhdl", "real", "is declared by std.standard"},
    {"vhdl", "time", "is declared by std.standard"},
    {"vhdl", "ns", "is declared by std.standard"},
    {"vhdl", "nul", "is declared by std.standard"},
    {"vhdl", "now", "is declared by std.standard"},
    {"vhdl", "rising_edge", "is declared by std.standard"},
    {"vhdl", "std_logic", "is declared by ieee.std_logic_1164"},
    {"vhdl", "std_logic_vector", "is declared by ieee.std_logic_1164"},
    {"vhdl", "to_x01", "is declared by ieee.std_logic_1164"},
    {"vhdl", "Unsigned", "is declared by ieee.numeric_std"},
    {"vhdl", "to_signed", "is declared by ieee.numeric_std"},
    {"vhdl", "to_integer", "is declared by ieee.numeric_std"},
    {"vhdl", "resize", "is declared by ieee.numeric_std"},
    {"vhdl", "ieee", "names a library or package that the file uses"},
    {"vhdl", "numeric_std", "names a library or package that the file uses"},
};

// A refused name exits 2 with one line that says why, before the usage.
TEST(TableNames, NamesThatWouldBreakTheConsumerAreRefused) {
  // Every case runs in this one test, so a failure does not stop the remaining names from being
  // checked.
  for (const NameCase& c : nameCases) {
    // Tags each failure with the format and the quoted name, since all cases share the same
    // assertions.
    SCOPED_TRACE(std::string(c.format) + " \"" + c.name + "\"");
    // Fresh streams for each case, so the text of one run cannot satisfy or spoil the checks of
    // the next.
    std::ostringstream out, err;
    // "--output -" sends the table to the out stream, which the accepted branch searches. Only the
    // format and the name vary from case to case.
    const int status = runTableMode(
        {"--format", c.format, "--name", c.name, "--count", "2", "--output", "-"}, out, err);
    if (c.problem == nullptr) {
      EXPECT_EQ(status, 0) << err.str();
      // A substring search: it shows that the name reached the generated text, not where or how
      // often it appears.
      EXPECT_NE(out.str().find(c.name), std::string::npos);
      continue;
    }
    EXPECT_EQ(status, 2);
    // Only the first line of the error stream is compared; if there is no newline, find gives npos
    // and substr takes the whole text. For {"c", "int"} that line must be exactly --name: "int" is
    // a keyword of C and C++.
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
              "--name: \"" + std::string(c.name) + "\" " + c.problem);
    // A refused name writes nothing to the output stream, not even part of a table.
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace rovenda::cli::test
