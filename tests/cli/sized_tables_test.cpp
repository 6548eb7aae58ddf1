/*
 * Drives the table mode through runTableMode for sized inputs and readers. It covers how --in-bits
 * spaces the inputs, the usage refusals of --in-bits and of reader options, and the failures a
 * table cannot meet. It also checks a reader's report against outputs worked out here from
 * readerOfOptions, and that --check spots an edited coefficient in a reader file. Every run goes
 * through tableMode, which keeps the exit code, standard output and standard error together. A
 * case can then expect 2 with a try-help line for usage errors, 1 with nothing written for
 * refusals of the table, and 0 otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/format_runs.h"
#include "cli/table_mode.h"
#include "support/temp_folder.h"
#include "table/spectrum.h"

namespace rovenda::cli {
namespace {

// One finished run: the exit code, then everything written to standard output and to standard
// error.
struct ModeRun {
  int code;
  std::string out, err;
};

// Each call gets fresh streams, so the texts it returns hold this run's output only.
ModeRun tableMode(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runTableMode(args, out, err);
  return {code, out.str(), err.str()};
}

// Has no leading newline, so callers put the error's own line end before it; the expected stderr
// is always two lines.
const std::string TryHelp = "try 'rovenda-table --help'\n";

// P input bits make 2^P values at first + i (last - first) / 2^P, the last
// X never reached.
TEST(InputBits, MakeTwoToThePValuesEvenlySpaced) {
  // Worked: --in-bits 2 gives 4 values spaced (18 - 10) / 4 = 2 apart, so X = 10, 12, 14, 16 and
  // 18 is never reached. --dec prints them as decimal digits, all on one line.
  const ModeRun run = tableMode({"--in-bits", "2", "--formula", "X", "--first-x", "10", "--last-x",
                                 "18", "--dec", "--output", "-"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "&010, &012, &014, &016, \r\n");
  // Here 2^24 values come out as 2^24 bytes of bin, one byte per value, and --count 16777216 is
  // accepted because it equals 2^24.
  EXPECT_EQ(tableMode({"--in-bits", "24", "--count", "16777216", "--formula", "0", "--output", "-",
                       "--format", "bin"})
                .out.size(),
            std::size_t{1} << 24)
      << "a count that agrees may be given too";
}

TEST(InputBits, RefusalsSayWhy) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--in-bits", "0"}, "--in-bits: \"0\" is no whole number from 1 to 24\n"},
      {{"--in-bits", "25"}, "--in-bits: \"25\" is no whole number from 1 to 24\n"},
      {{"--in-bits", "8bit"}, "--in-bits: \"8bit\" is no whole number from 1 to 24\n"},
      {{"--in-bits", "8", "--count", "100"},
       "--count 100 disagrees with --in-bits 8, which makes 256 values\n"},
  };
  // Each case gets --output - so that output choice is never the fault; the run must exit 2, say
  // only the listed error plus the try-help line, and write nothing.
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--output", "-"});
    const ModeRun run = tableMode(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, c.error + TryHelp);
    EXPECT_EQ(run.out, "");
  }
}

// Options of a reader that do not go together, or values out of range.
TEST(Readers, RefusalsSayWhy) {
  // A reader setup that is valid by itself (C, 8 input bits, signed), so in every case built on it
  // the refusal comes from the options added.
  const std::vector<std::string> c = {"--format", "c", "--in-bits", "8", "--signed"};
  // Takes base by value and appends, so c stays the same for every case.
  const auto with = [](std::vector<std::string> base, std::vector<std::string> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  // These errors have no line end; the loop adds it before TryHelp.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {with(c, {"--fold", "third"}), "--fold: no fold \"third\"; there are half and quarter"},
      {with(c, {"--interp", "cubic", "--segments", "4"}),
       "--interp: no interpolation \"cubic\"; there are linear and quadratic"},
      {with(c, {"--interp", "linear"}), "--interp needs --segments or --max-error"},
      {with(c, {"--segments", "4"}), "--segments needs --interp"},
      {with(c, {"--max-error", "1"}), "--max-error needs --interp"},
      {with(c, {"--interp", "linear", "--segments", "3"}),
       "--segments: \"3\" is no power of two from 1 to 256, the stored codes"},
      {with(c, {"--fold", "half", "--interp", "linear", "--segments", "256"}),
       "--segments: \"256\" is no power of two from 1 to 128, the stored codes"},
      {with(c, {"--interp", "linear", "--max-error", "-1"}),
       "--max-error: \"-1\" is no plain number of LSB above 0, as 1 or 0.5"},
      {with(c, {"--interp", "linear", "--max-error", "0"}),
       "--max-error: \"0\" is no plain number of LSB above 0, as 1 or 0.5"},
      {with(c, {"--register"}), "--register does not apply to --format c"},
      {{"--format", "c", "--fold", "half"},
       "--fold needs --in-bits: the reader's input is a code of P bits"},
      {{"--format", "verilog"},
       "--format verilog needs --in-bits: the reader's input is a code of P bits"},
      {{"--format", "verilog", "--in-bits", "1", "--fold", "quarter"},
       "--fold quarter needs --in-bits 2 or more"},
      {{"--format", "verilog", "--in-bits", "4", "--name", "module"},
       "--name: \"module\" is a keyword of Verilog"},
      {{"--format", "mem", "--in-bits", "4", "--fold", "half"},
       "--fold does not apply to --format mem"},
      {with(c, {"--fold", "half", "--dec"}), "--dec does not apply to a reader"},
      {with(c, {"--interp", "linear", "--segments", "2", "--header"}),
       "--header does not apply to a reader"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--output", "-"});
    const ModeRun run = tableMode(args);
    EXPECT_EQ(run.code, 2) << c.error;
    // One error line, then the try-help line.
    EXPECT_EQ(run.err, c.error + "\n" + TryHelp);
    EXPECT_EQ(run.out, "");
  }
}

// A fold the codes do not hold writes nothing and names the first value
// that breaks it; a bound no design meets likewise.
TEST(Readers, WhatTheTableCannotGiveIsRefused) {
  // Sixteen codes equal to X from 0 to 15. A half fold assumes the second half mirrors the first,
  // but value 8 is 8 where the symmetry would give value 0's code 0. The run fails with exit 1 and
  // writes nothing.
  const std::vector<std::string> ramp = {"--format", "c",  "--in-bits", "4", "--formula", "X",
                                         "--last-x", "16", "--output",  "-"};
  std::vector<std::string> args = ramp;
  args.insert(args.end(), {"--fold", "half"});
  ModeRun run = tableMode(args);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err,
            "--fold half does not hold: value 8 is 8, the symmetry makes it 0 (value 0)\n");
  EXPECT_EQ(run.out, "");
  // Asks for no more than 0.3 LSB of error from a linear reader over 1024 signed inputs; no number
  // of segments reaches it, so the run exits 1.
  args = {"--format",  "c",           "--in-bits", "10",       "--signed",
          "--formula", "K*sin(X)",    "--k",       "100",      "--interp",
          "linear",    "--max-error", "0.3",       "--output", "-"};
  run = tableMode(args);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "--max-error 0.3: no design meets it on every input code\n");
  // A single linear segment over a full period of 127*sin would take some outputs past the signed
  // 8-bit codes, so the run is refused.
  args = {"--format", "c",      "--in-bits",  "8", "--signed", "--formula", "127*sin(X)",
          "--interp", "linear", "--segments", "1", "--output", "-"};
  run = tableMode(args);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "--segments 1: no design keeps every output within the codes\n")
      << "one line over a whole wave";
}

// The "key: value" lines of a text report.
std::map<std::string, std::string> reportOf(const std::string& text) {
  // Splits each line at its first ": "; lines without one are skipped, and a key seen twice keeps
  // its last value.
  std::map<std::string, std::string> figures;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(": ");
    if (colon != std::string::npos) figures[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return figures;
}

// A reader's report measures its outputs against the exact values, worked
// out here, and gives its table bits beside the direct table's.
TEST(Readers, ReportMeasuresTheReadersOutputs) {
  // With no spectrum the report cannot be made, so the test is skipped rather than failed.
  if (!table::spectrumAvailable()) GTEST_SKIP() << "no report in this build";
  const std::vector<std::string> options = {"--formula", "K*sin(X)", "--k",      "2047",
                                            "--bits",    "12",       "--signed", "--in-bits",
                                            "10",        "--interp", "linear",   "--max-error",
                                            "1",         "--format", "c"};
  // Builds the same design the run will choose, so its outputs can be measured here independently
  // of the report.
  const ReaderOutcome model = readerOfOptions(options);
  ASSERT_TRUE(model.design);
  long double largest = 0, squares = 0;
  // With --in-bits 10 the inputs are codes 0 to 1023 over one period, and each exact value is 2047
  // * sin(2*pi*x/1024); the largest absolute error and the sum of squares follow from that.
  for (std::uint32_t x = 0; x < 1024; ++x) {
    const long double error =
        model.design->outputOf(x) - 2047 * std::sin(2 * 3.14159265358979323846L * x / 1024);
    largest = std::max(largest, std::fabs(error));
    squares += error * error;
  }
  std::vector<std::string> args = options;
  args.insert(args.end(), {"--output", "-", "--report", "text"});
  const ModeRun run = tableMode(args);
  ASSERT_EQ(run.code, 0) << run.err;
  // The first line of stderr is the choice the run made (checked at the end); the report's key
  // lines come after it.
  const std::string report = run.err.substr(run.err.find('\n') + 1);  // after the choice
  std::map<std::string, std::string> figures = reportOf(report);
  EXPECT_NEAR(std::stod(figures["max_error_lsb"]), static_cast<double>(largest), 1e-5);
  // Rounding alone stays within half an LSB, so a larger maximum shows the report measured the
  // reader's outputs.
  EXPECT_GT(largest, 0.5L) << "not the direct table's error";
  // RMS is the square root of the mean of the 1024 squared errors.
  EXPECT_NEAR(std::stod(figures["rms_error_lsb"]), std::sqrt(static_cast<double>(squares) / 1024),
              1e-5);
  EXPECT_EQ(figures["table_bits"], std::to_string(model.design->tableBits()));
  EXPECT_EQ(figures["direct_bits"], "16384") << "1024 codes of 12 bits, each an int16_t";
  EXPECT_GT(std::stod(figures["sfdr_dbc"]), 60.0);
  // The chosen design must start with a quarter fold and linear interpolation.
  EXPECT_TRUE(run.err.starts_with("chose fold quarter, linear, ")) << run.err;
}

// A reader file is checked as a table file is: the same bytes pass, a
// changed coefficient is named by its line.
TEST(Readers, CheckFindsAChangedCoefficient) {
  rovenda::test::TempFolder folder("rovenda-reader-check-");
  const std::string path = (folder / "sine.v").string();
  // Makes a Verilog reader with 6 input bits and 4 linear segments, written to a real file so
  // --check can read it back.
  const ModeRun made =
      tableMode({"--formula", "K*sin(X)", "--k", "100", "--signed", "--in-bits", "6", "--interp",
                 "linear", "--segments", "4", "--format", "verilog", "--output", path});
  ASSERT_EQ(made.code, 0) << made.err;
  std::ostringstream err;
  // The unchanged file must pass the check with exit 0.
  EXPECT_EQ(runCheckMode({"--check", path}, err), 0) << err.str();
  std::string text = test::readFile(path);
  // The prefix is 21 characters (3 for "1: ", 15 for the name, 3 for " = "), so inserting at at +
  // 21 puts an extra digit in front of the coefficient's value.
  const std::size_t at = text.find("1: table_reader_c1 = ");
  ASSERT_NE(at, std::string::npos) << text;
  text.insert(at + 21, "1");
  test::writeFile(path, text);
  // The edited file must fail with exit 1, naming the line and what the recipe makes there.
  EXPECT_EQ(runCheckMode({"--check", path}, err), 1);
  EXPECT_NE(err.str().find(": line "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(" differs: the recipe makes "), std::string::npos) << err.str();
}

}  // namespace
}  // namespace rovenda::cli
