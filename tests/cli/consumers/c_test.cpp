#include <gtest/gtest.h>

#include <string>

#include "cli/consumers/commands.h"
#include "cli/format_runs.h"
#include "support/temp_folder.h"

namespace rovenda::cli::test {
namespace {

// The smallest of the <stdint.h> types that holds the case's bits.
std::string smallestType(const FormatCase& c) {
  int width = 8;
  while (width < c.bits) width *= 2;
  return (c.isSigned ? "int" : "uint") + std::to_string(width) + "_t";
}

// Every case's array goes into one program that prints each element; the
// program is built once as C and once as C++ under the strictest warnings,
// so a value that does not fit its type, a lost sign or a wrong count stops
// the build or shows in the print, and the C++ build holds each element's
// type to the smallest that holds the bits.
TEST(CFormat, ArraysCompileAsCAndCxxAndHoldTheCodes) {
  if (!requireTool("gcc") || !requireTool("g++")) return;
  rovenda::test::TempFolder folder("rovenda-c-");
  std::string includes = "#include <stdint.h>\n#include <stdio.h>\n\n";
  std::string prints;
  std::string expected;
  int index = 0;
  for (const FormatCase& c : formatCases(true)) {
    const std::string name = "t" + std::to_string(index);
    // Headers and bare arrays by turns; lines of 16, of 1 and all in one.
    const char* const perLine[] = {"16", "1", "101"};
    std::vector<std::string> extra = {"--name", name, "--per-line", perLine[index % 3]};
    if (index % 2 == 0) extra.push_back("--header");
    const std::vector<std::int64_t> codes =
        runFormat(c, "c", (folder / (name + ".h")).string(), extra);
    includes += "#include \"" + name + ".h\"\n";
    prints += "  TYPE(" + name + ", " + smallestType(c) + ");\n";
    prints += "  PRINT(" + name + ", \"" + c.label() + "\");\n";
    expected += name + " " + c.label() + "\n";
    for (std::int64_t code : codes) expected += std::to_string(c.valueOf(code)) + "\n";
    ++index;
  }
  const std::string macros =
      "#define PRINT(t, label) do { puts(#t \" \" label); "
      "for (size_t i = 0; i < sizeof t / sizeof t[0]; ++i) printf(\"%ld\\n\", (long)t[i]); "
      "} while (0)\n"
      "#ifdef __cplusplus\n"
      "#include <type_traits>\n"
      "#define TYPE(t, element) static_assert(std::is_same<const element, "
      "std::remove_reference<decltype(t[0])>::type>::value, #t \" holds \" #element)\n"
      "#else\n"
      "#define TYPE(t, element)\n"
      "#endif\n";
  writeFile((folder / "printer.c").string(),
            includes + "\n" + macros + "\nint main(void) {\n" + prints + "  return 0;\n}\n");
  for (const std::string compiler : {"gcc -x c -std=c99", "g++ -x c++ -std=c++17"}) {
    SCOPED_TRACE(compiler);
    const CommandResult build = runCommand(
        "cd '" + folder.path().string() + "' && " + compiler +
        " -pedantic -Wall -Wextra -Wconversion -Werror printer.c -o printer && ./printer");
    ASSERT_EQ(build.status, 0) << build.output.substr(0, 4000);
    EXPECT_EQ(firstDifference(expected, build.output), "");
  }
}

}  // namespace
}  // namespace rovenda::cli::test
