/*
 * Builds each sized table reader with the table mode in C, Verilog and VHDL, runs it over every
 * input code in gcc, iverilog or ghdl, and holds what it prints to the tool's own model bit for
 * bit and to exact long double values within a per-case bound. readerCases supplies the cases,
 * writeReader writes the reader file, and a C main or an HDL bench prints one number a line.
 * numbersOf turns that print into outputs for expectOutputs to judge. Each case gets a fresh
 * temporary folder, and the written reader must also pass --check afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/consumers/commands.h"
#include "cli/format_runs.h"
#include "cli/table_mode.h"
#include "support/temp_folder.h"

namespace rovenda::cli::test {
namespace {

// Held in long double so that exact values over 0..2π keep more precision than double's π would
// give them.
constexpr long double Pi = 3.141592653589793238462643383279502884L;

// A table read by code: the options that make it, and what the test needs
// to hold each output to the exact value, worked out here in long double.
struct ReaderCase {
  std::string label;
  // The table options without format, name or output; writeReader and expectOutputs each append
  // their own.
  std::vector<std::string> options;
  // A reader has 1 << inBits input codes; outBits is the width of the HDL bench's y port.
  int inBits, outBits;
  // Whether a bench reads y as signed, so negative outputs print with their sign.
  bool outSigned;
  // The X range that the input codes span; last itself is never reached, since x / 2^inBits stays
  // below 1.
  long double first, last;
  std::function<long double(long double)> exact;
  double bound;  // LSB, on every input code
  // The HDL readers then take a clock and are built with --register; the C reader stays a plain
  // function.
  bool registered = false;

  long double exactAt(std::uint32_t x) const {
    // Maps input code x to X = first + (last - first) * x / 2^inBits; for the 8-bit half-folded
    // sine, x = 64 gives 2π·64/256 = π/2 and an exact value of 127.
    return exact(first + (last - first) * x / (1u << inBits));
  }
};

// The left vector is a by-value copy, so c.options + {...} leaves the case's options untouched.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<ReaderCase>& readerCases() {
  // A function-local static, built on the first call and shared by the C, Verilog and VHDL tests
  // alike.
  static const std::vector<ReaderCase> cases = {
      {"sine, folded quarter, linear",
       {"--formula", "K*sin(X)", "--k", "2047", "--bits", "12", "--signed", "--in-bits", "10",
        "--fold", "quarter", "--interp", "linear", "--max-error", "1"},
       10,
       12,
       true,
       0,
       2 * Pi,
       [](long double x) { return 2047 * std::sin(x); },
       1.0},
      {"gamma, quadratic",
       {"--formula", "4095*X^2.2", "--last-x", "1", "--bits", "12", "--in-bits", "10", "--interp",
        "quadratic", "--max-error", "1"},
       10,
       12,
       false,
       0,
       1,
       [](long double x) { return 4095 * std::pow(x, 2.2L); },
       1.0},
      {"log, linear",
       {"--formula", "65535*ln(1+X)/ln(2)", "--last-x", "1", "--word", "--in-bits", "12",
        "--interp", "linear", "--max-error", "1"},
       12,
       16,
       false,
       0,
       1,
       [](long double x) { return 65535 * std::log1p(x) / std::log(2.0L); },
       1.0},
      {"sine, folded half, the codes themselves",
       {"--formula", "K*sin(X)", "--k", "127", "--signed", "--in-bits", "8", "--fold", "half"},
       8,
       8,
       true,
       0,
       2 * Pi,
       [](long double x) { return 127 * std::sin(x); },
       0.5},
      {"raised sine, 16 quadratic segments",
       {"--formula", "K*sin(X) + K", "--k", "511.5", "--bits", "10", "--in-bits", "9", "--interp",
        "quadratic", "--segments", "16"},
       9,
       10,
       false,
       0,
       2 * Pi,
       [](long double x) { return 511.5L * std::sin(x) + 511.5L; },
       1.0},
      {"cube, signed, quadratic, registered",
       {"--formula", "2000*X^3", "--first-x", "-1", "--last-x", "1", "--bits", "12", "--signed",
        "--in-bits", "11", "--interp", "quadratic", "--max-error", "0.75"},
       11,
       12,
       true,
       -1,
       1,
       [](long double x) { return 2000 * x * x * x; },
       0.75,
       true},
      {"sine of 16 bits, linear",
       {"--formula", "32767*sin(X)", "--word", "--signed", "--in-bits", "16", "--interp", "linear",
        "--max-error", "1"},
       16,
       16,
       true,
       0,
       2 * Pi,
       [](long double x) { return 32767 * std::sin(x); },
       1.0},
  };
  return cases;
}

// The outputs a reader printed, one number a line.
std::vector<long long> numbersOf(const std::string& printed) {
  std::vector<long long> numbers;
  std::istringstream lines(printed);
  // Reading stops at the first token that is not an integer, so stray text such as a warning
  // shortens the list and the size check in expectOutputs fails.
  for (long long n; lines >> n;) numbers.push_back(n);
  return numbers;
}

// The reader's outputs over every input code against the tool's own model,
// bit for bit, and against the exact values within the case's bound.
void expectOutputs(const ReaderCase& c, const std::vector<long long>& outputs) {
  const ReaderOutcome model =
      readerOfOptions(c.options + std::vector<std::string>{"--format", "c"});
  // Without a design the options were rejected, and problem says why.
  ASSERT_TRUE(model.design) << model.problem;
  // One output per input code: 65536 for the 16-bit sine, 256 for the 8-bit one.
  ASSERT_EQ(outputs.size(), std::size_t{1} << c.inBits);
  long double largest = 0;
  for (std::uint32_t x = 0; x < outputs.size(); ++x) {
    ASSERT_EQ(outputs[x], model.design->outputOf(x)) << "input " << x;
    // The outputs are codes, so the gap from the exact value is measured in LSB.
    largest = std::max(largest, std::fabs(outputs[x] - c.exactAt(x)));
  }
  // The worst gap over all input codes must stay within the bound, for example 0.5 LSB for the
  // half-folded sine whose outputs are the table codes themselves.
  EXPECT_LE(largest, c.bound);
}

// Runs the table mode for the case in `format`, the reader going to `path`.
void writeReader(const ReaderCase& c, const std::string& format, const std::string& path) {
  std::vector<std::string> args =
      c.options + std::vector<std::string>{"--format", format, "--name", "rd", "--output", path};
  // Only the HDL formats take --register; the C reader is not clocked.
  if (c.registered && format != "c") args.push_back("--register");
  std::ostringstream out, err;
  ASSERT_EQ(runTableMode(args, out, err), 0) << err.str();
}

// The C reader, compiled by gcc as C99 with every warning an error, run
// over every input code; no floating point in it.
TEST(SizedReaders, CReadersMakeTheModelsOutputs) {
  if (!requireTool("gcc")) return;
  for (const ReaderCase& c : readerCases()) {
    SCOPED_TRACE(c.label);
    rovenda::test::TempFolder folder("rovenda-reader-c-");
    writeReader(c, "c", (folder / "rd.h").string());
    const std::string header = readFile((folder / "rd.h").string());
    // A plain text search, so "float" or "double" anywhere in the header, comments included, fails
    // the case.
    EXPECT_EQ(header.find("float"), std::string::npos);
    EXPECT_EQ(header.find("double"), std::string::npos);
    // main.c includes only stdio.h and rd.h, so uint32_t must come from rd.h.
    writeFile((folder / "main.c").string(),
              "#include <stdio.h>\n#include \"rd.h\"\nint main(void) {\n"
              "  for (uint32_t x = 0; x < " +
                  std::to_string(1u << c.inBits) +
                  "u; ++x) printf(\"%lld\\n\", (long long)rd(x));\n  return 0;\n}\n");
    const CommandResult run =
        runCommand("cd '" + folder.path().string() +
                   "' && gcc -std=c99 -pedantic -Wall -Wextra -Werror -O1 main.c -o reader && "
                   "./reader");
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
    expectOutputs(c, numbersOf(run.output));
    const std::vector<std::string> check = {"--check", (folder / "rd.h").string()};
    std::ostringstream err;
    // The file just compiled must also pass the tool's own --check.
    EXPECT_EQ(runCheckMode(check, err), 0) << err.str();
  }
}

// A test bench's loop over every input code, a clock edge after each when
// the reader is registered.
std::string verilogBench(const ReaderCase& c) {
  const std::string inTop = std::to_string(c.inBits - 1), outTop = std::to_string(c.outBits - 1);
  // When registered, x is set, time passes, and a full rising and falling edge comes before the
  // print, so y shows the registered result for that x; otherwise one time step lets y settle.
  const std::string clock = c.registered ? "#1; clk = 1; #1; clk = 0; " : "#1; ";
  // $signed(y) makes %0d print negative outputs of signed readers with their sign.
  return "module bench;\n  reg clk = 0;\n  reg [" + inTop + ":0] x;\n  wire [" + outTop +
         ":0] y;\n  integer i;\n  rd reader(" + (c.registered ? ".clk(clk), " : "") +
         ".x(x), .y(y));\n  initial begin\n    for (i = 0; i < " + std::to_string(1u << c.inBits) +
         "; i = i + 1) begin\n      x = i; " + clock + "$display(\"%0d\", " +
         (c.outSigned ? "$signed(y)" : "y") + ");\n    end\n    $finish;\n  end\nendmodule\n";
}

// The same loop in VHDL-2008 terms: x is driven by to_unsigned of the index, and y is printed
// through to_integer of signed or unsigned as the case reads it.
std::string vhdlBench(const ReaderCase& c) {
  const std::string inTop = std::to_string(c.inBits - 1), outTop = std::to_string(c.outBits - 1);
  const std::string clock = c.registered
                                ? "      wait for 1 ns; clk <= '1'; wait for 1 ns; clk <= '0';\n"
                                : "      wait for 1 ns;\n";
  return "library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\n"
         "use std.textio.all;\n\nentity bench is\nend entity bench;\n\n"
         "architecture run of bench is\n  signal clk : std_logic := '0';\n"
         "  signal x : std_logic_vector(" +
         inTop + " downto 0) := (others => '0');\n  signal y : std_logic_vector(" + outTop +
         " downto 0);\nbegin\n  reader : entity work.rd port map (" +
         (c.registered ? "clk => clk, " : "") +
         "x => x, y => y);\n  process\n    variable l : line;\n  begin\n    for i in 0 to " +
         std::to_string((1u << c.inBits) - 1) +
         " loop\n      x <= std_logic_vector(to_unsigned(i, " + std::to_string(c.inBits) + "));\n" +
         clock + "      write(l, to_integer(" + (c.outSigned ? "signed(y)" : "unsigned(y)") +
         "));\n      writeline(output, l);\n    end loop;\n    wait;\n  end process;\n"
         "end architecture run;\n";
}

// A simulator's way with a reader: the format, the files, the bench, how
// it is built (without a warning) and run.
struct Simulation {
  // format goes to --format; reader and bench are file names inside the case's folder; build and
  // run are shell commands run there.
  std::string format, reader, bench;
  std::string (*benchText)(const ReaderCase&);
  std::string build, run;
};

// Every case's reader in the simulator, over every input code.
void simulateEveryCase(const Simulation& s) {
  for (const ReaderCase& c : readerCases()) {
    SCOPED_TRACE(c.label);
    rovenda::test::TempFolder folder("rovenda-reader-" + s.format + "-");
    writeReader(c, s.format, (folder / s.reader).string());
    writeFile((folder / s.bench).string(), s.benchText(c));
    const std::string here = "cd '" + folder.path().string() + "' && ";
    const CommandResult build = runCommand(here + s.build);
    ASSERT_EQ(build.status, 0) << build.output.substr(0, 2000);
    // The build must print nothing at all, so any warning fails the case.
    EXPECT_EQ(build.output, "") << "no warnings";
    const CommandResult run = runCommand(here + s.run);
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
    expectOutputs(c, numbersOf(run.output));
    std::ostringstream err;
    EXPECT_EQ(runCheckMode({"--check", (folder / s.reader).string()}, err), 0) << err.str();
  }
}

// The Verilog reader, compiled by iverilog (Verilog-2005) and simulated.
TEST(SizedReaders, VerilogReadersMakeTheModelsOutputs) {
  if (!requireTool("iverilog")) return;
  // Verilog-2005 with -Wall, so that any warning shows in the build output.
  simulateEveryCase({"verilog", "rd.v", "bench.v", verilogBench,
                     "iverilog -g2005 -Wall -o bench bench.v rd.v", "vvp -n bench"});
}

// The VHDL reader, analysed and run by ghdl.
TEST(SizedReaders, VhdlReadersMakeTheModelsOutputs) {
  if (!requireTool("ghdl")) return;
  // Analysis and elaboration both use VHDL-2008.
  simulateEveryCase({"vhdl", "rd.vhd", "bench.vhd", vhdlBench, "ghdl -a --std=08 rd.vhd bench.vhd",
                     "ghdl --elab-run --std=08 bench"});
}

}  // namespace
}  // namespace rovenda::cli::test
