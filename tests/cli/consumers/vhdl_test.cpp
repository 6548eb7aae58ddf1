#include <gtest/gtest.h>

#include <string>

#include "cli/consumers/commands.h"
#include "cli/format_runs.h"
#include "support/temp_folder.h"

namespace rovenda::cli::test {
namespace {

constexpr int valuesPerPrintLine = 64;  // one line of output per value would be slow

// VHDL's integer holds 32-bit signed numbers only: an unsigned 32-bit word
// is printed as its two halves, "high:low".
bool printedInHalves(const FormatCase& c) { return c.bits == 32 && !c.isSigned; }

// The lines a test bench prints for one array: its name and case, then the
// values, 64 to a line, each followed by a blank.
std::string printedValues(const std::string& name, const FormatCase& c,
                          const std::vector<std::int64_t>& codes) {
  std::string text = name + " " + c.label() + "\n";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    text += printedInHalves(c)
                ? std::to_string(codes[i] >> 16) + ":" + std::to_string(codes[i] & 0xFFFF) + " "
                : std::to_string(c.valueOf(codes[i])) + " ";
    if ((i + 1) % valuesPerPrintLine == 0 || i + 1 == codes.size()) text += "\n";
  }
  return text;
}

// The test bench's loop over one constant. A std_logic_vector word (HEX) is
// read as signed or unsigned by the case; a DEC word is signed or unsigned
// already.
std::string printLoop(const std::string& name, const FormatCase& c) {
  const std::string word = name + "(i)";
  const std::string reading =
      c.dec ? word : std::string(c.isSigned ? "signed(" : "unsigned(") + word + ")";
  // numeric_std's to_integer warns of a truncated vector for any 1-bit
  // signed word, wrongly; one bit more reads the same number.
  const std::string number = c.isSigned && c.bits == 1 ? "resize(" + reading + ", 2)" : reading;
  const std::string print =
      printedInHalves(c)
          ? "write(l, to_integer(unsigned(" + word + "(31 downto 16))));\n      write(l, ':');\n" +
                "      write(l, to_integer(unsigned(" + word + "(15 downto 0))));\n"
          : "write(l, to_integer(" + number + "));\n";
  return "    write(l, string'(\"" + name + " " + c.label() + "\"));\n    writeline(output, l);\n" +
         "    for i in " + name + "'range loop\n      " + print +
         "      write(l, ' ');\n      if i mod " + std::to_string(valuesPerPrintLine) + " = " +
         std::to_string(valuesPerPrintLine - 1) + " or i = " + name +
         "'high then\n        writeline(output, l);\n      end if;\n    end loop;\n";
}

// Every case's package is analysed with a test bench that uses them all and
// prints every element; the values are the codes (read as signed in a signed
// table).
TEST(VhdlFormat, PackagesAnalyseAndHoldTheCodes) {
  if (!requireTool("ghdl")) return;
  rovenda::test::TempFolder folder("rovenda-vhdl-");
  std::string files, uses, loops, expected;
  int index = 0;
  for (const FormatCase& c : formatCases(true)) {
    if (printedInHalves(c) && c.dec) continue;  // beyond VHDL's integer: a usage error
    const std::string name = "t" + std::to_string(index++);
    const std::vector<std::int64_t> codes =
        runFormat(c, "vhdl", (folder / (name + ".vhd")).string(), {"--name", name});
    files += name + ".vhd ";
    uses += "use work." + name + "_pkg.all;\n";
    loops += printLoop(name, c);
    expected += printedValues(name, c, codes);
  }
  writeFile((folder / "printer.vhd").string(),
            "library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\n"
            "use std.textio.all;\n" +
                uses +
                "\nentity printer is\nend entity printer;\n\narchitecture print of printer is\n"
                "begin\n  process\n    variable l : line;\n  begin\n" +
                loops + "    wait;\n  end process;\nend architecture print;\n");
  const CommandResult run = runCommand("cd '" + folder.path().string() + "' && ghdl -a " + files +
                                       "printer.vhd && ghdl --elab-run printer");
  ASSERT_EQ(run.status, 0) << run.output.substr(0, 4000);
  EXPECT_EQ(firstDifference(expected, run.output), "");
}

}  // namespace
}  // namespace rovenda::cli::test
