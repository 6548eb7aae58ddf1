#include <gtest/gtest.h>

#include <string>

#include "cli/consumers/commands.h"
#include "cli/format_runs.h"
#include "support/temp_folder.h"

namespace rovenda::cli::test {
namespace {

// Every case's file is loaded by $readmemh into a memory of its width and
// depth (a signed memory for a signed table) in one Verilog module, which
// prints every word. A file with too few or too many words makes the
// simulator warn, and the warning shows in the print.
TEST(MemFormat, ReadmemhLoadsTheCodesIntoMemoriesOfTheirWidth) {
  if (!requireTool("iverilog") || !requireTool("vvp")) return;
  rovenda::test::TempFolder folder("rovenda-mem-");
  std::string declarations, loads, expected;
  int index = 0;
  for (const FormatCase& c : formatCases(false)) {
    const std::string name = "t" + std::to_string(index++);
    const std::vector<std::int64_t> codes =
        runFormat(c, "mem", (folder / (name + ".mem")).string());
    declarations += std::string("  reg ") + (c.isSigned ? "signed " : "") + "[" +
                    std::to_string(c.bits - 1) + ":0] " + name +
                    " [0:" + std::to_string(c.count - 1) + "];\n";
    loads += "    $readmemh(\"" + name + ".mem\", " + name + ");\n    $display(\"" + name + " " +
             c.label() + "\");\n    for (i = 0; i < " + std::to_string(c.count) +
             "; i = i + 1) $display(\"%0d\", " + name + "[i]);\n";
    expected += name + " " + c.label() + "\n";
    for (std::int64_t code : codes) expected += std::to_string(c.valueOf(code)) + "\n";
  }
  writeFile((folder / "printer.v").string(), "module printer;\n  integer i;\n" + declarations +
                                                 "  initial begin\n" + loads +
                                                 "  end\nendmodule\n");
  const CommandResult run =
      runCommand("cd '" + folder.path().string() +
                 "' && iverilog -o printer.vvp printer.v && vvp -n printer.vvp");
  ASSERT_EQ(run.status, 0) << run.output.substr(0, 4000);
  EXPECT_EQ(firstDifference(expected, run.output), "");
}

}  // namespace
}  // namespace rovenda::cli::test
