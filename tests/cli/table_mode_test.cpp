/*
 * Runs the table mode end to end through runTableMode and checks its exit codes, standard output,
 * standard error and files. It covers defaults, each option's effect on the codes, the report and
 * trace, and where a formula failure is placed. It also covers outputs that cannot be written,
 * symbolic links, a standard output that refuses writes, usage errors, the recipe limit, count
 * warnings and the formula language's limits. SetUp makes a folder named after the process and
 * test and TearDown removes it, so tests never share files. run clears both streams before each
 * call, and file reads back whatever is at path.
 */
#include "cli/table_mode.h"
#include "support/system_calls.h"
#include "table/spectrum.h"
#include "table/version.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace rovenda::cli {
namespace {

class TableMode : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel processes and separate tests from sharing a
    // folder.
    folder = std::filesystem::temp_directory_path() /
             ("rovenda-cli-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    path = (folder / "out.txt").string();
  }
  // Removes everything the test made, even after a failed expectation.
  void TearDown() override { std::filesystem::remove_all(folder); }

  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return runTableMode(args, out, err);
  }
  // Reads in binary so CR LF line ends and raw bin bytes stay as written; a missing file gives an
  // empty string.
  std::string file() const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path folder;
  std::string path;
  std::ostringstream out, err;
};

TEST_F(TableMode, DefaultsMakeTheWindowsDefaultTable) {
  EXPECT_EQ(run({"--output", path}), 0);
  EXPECT_EQ(file().size(), 1314u);
  EXPECT_EQ(file().substr(0, 20), "&80, &83, &86, &89, ");
  EXPECT_EQ(out.str(), "");
}

TEST_F(TableMode, DashWritesTheTableToStandardOutput) {
  EXPECT_EQ(run({"--output", "-", "--count", "3", "--per-line", "2"}), 0);
  // three points over one period: 128, 128 + 128*sin(2*pi/3) and its mirror
  EXPECT_EQ(out.str(), "&80, &EF, \r\n&11, \r\n");
}

// Standard output and every format are written as the values come: nothing
// goes through the temporary folder, which need not even exist.
TEST_F(TableMode, NothingGoesThroughTheTemporaryFolder) {
  const char* const before = std::getenv("TMPDIR");
  // Kept as optional so an unset TMPDIR can be restored as unset.
  const std::optional<std::string> saved =
      before != nullptr ? std::optional<std::string>(before) : std::nullopt;
  const std::filesystem::path temporary = folder / "temporary";
  // Points TMPDIR at an empty folder; after text and bin runs it must still be empty.
  std::filesystem::create_directories(temporary);
  test::setEnvironment("TMPDIR", temporary.string());
  EXPECT_EQ(run({"--output", "-", "--count", "1"}), 0);
  EXPECT_EQ(out.str(), "&80, \r\n");
  EXPECT_EQ(run({"--format", "bin", "--output", path, "--count", "2"}), 0);
  EXPECT_EQ(file(), std::string("\x80\x80", 2));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temporary), {}), 0);
  // Now TMPDIR names a folder that does not exist; text and mem runs to standard output must still
  // succeed.
  test::setEnvironment("TMPDIR", (folder / "missing").string());
  EXPECT_EQ(run({"--output", "-", "--count", "1"}), 0);
  EXPECT_EQ(run({"--format", "mem", "--output", "-", "--count", "1"}), 0);
  // The mem format starts with a line giving the version and the command line, then one code per
  // line.
  EXPECT_EQ(out.str(), std::string("// rovenda-table ") + Version +
                           ": rovenda-table --format mem --output - --count 1\n80\n");
  // Restores TMPDIR so later tests see it as it was.
  test::setEnvironment("TMPDIR", saved);
}

TEST_F(TableMode, OptionsSetEveryField) {
  // Worked: X runs from -1 with step (1 - (-1)) / 2 = 1, so X = -1, 0, and K*X gives -1000 and 0.
  // As 16-bit codes shown unsigned in decimal, -1000 is 65536 - 1000 = 64536 and 0 is padded to
  // five digits. The empty prefix and ";" separator give both on one line, within $10.
  EXPECT_EQ(run({"--output", path,         "--formula", "K*X",      "--first-x", "-1",
                 "--last-x", "1",          "--count",   "2",        "--k",       "1000",
                 "--signed", "--word",     "--dec",     "--prefix", "",          "--separator",
                 ";",        "--per-line", "$10"}),
            0);
  EXPECT_EQ(file(), "64536;00000;\r\n");
}

// --bits, --round, --overflow and --frac shape the codes and their digits;
// the points are 0, 1, 2 and 3 (X) times the formula's scale.
TEST_F(TableMode, CodeOptionsShapeTheCodesAndTheirDigits) {
  // X = 0, 1, 2, 3. X*500 in 8 bits saturates at &FF. In 10 bits 1500 saturates at &3FF, or wraps
  // to 1500 - 1024 = 476 = &1DC. X*1.5 gives 1.5 and 4.5, rounded to 2 and 4 (even), 2 and 5
  // (away), 1 and 4 (floor). With -X*0.75, --frac 2 and 4 signed bits: 0, -3, -6, -9 quarters, and
  // -9 saturates at -8 = &8.
  const struct {
    std::vector<std::string> options;
    const char* table;
  } cases[] = {
      {{"--formula", "X*500"}, "&00, &FF, &FF, &FF, "},
      {{"--formula", "X*500", "--bits", "10"}, "&000, &1F4, &3E8, &3FF, "},
      {{"--formula", "X*500", "--bits", "10", "--dec"}, "&0000, &0500, &1000, &1023, "},
      {{"--formula", "X*500", "--bits", "10", "--overflow", "wrap"}, "&000, &1F4, &3E8, &1DC, "},
      {{"--formula", "X*500", "--bits", "16", "--word"}, "&0000, &01F4, &03E8, &05DC, "},
      {{"--formula", "-X*0.75", "--bits", "4", "--signed", "--frac", "2"}, "&0, &D, &A, &8, "},
      {{"--formula", "X*0.5+0.25", "--round", "even"}, "&00, &01, &01, &02, "},
      {{"--formula", "X*0.5+0.25", "--round", "away"}, "&00, &01, &01, &02, "},
      {{"--formula", "X*1.5", "--round", "even"}, "&00, &02, &03, &04, "},
      {{"--formula", "X*1.5", "--round", "away"}, "&00, &02, &03, &05, "},
      {{"--formula", "X*1.5", "--round", "floor"}, "&00, &01, &03, &04, "},
      {{"--formula", "X*1.5", "--round", "ceil"}, "&00, &02, &03, &05, "},
      {{"--formula", "-X*1.5", "--round", "zero", "--signed"}, "&00, &FF, &FD, &FC, "},
      {{"--formula", "-X*1.5", "--round", "floor", "--signed"}, "&00, &FE, &FD, &FB, "},
      {{"--formula", "X*2^31", "--bits", "32", "--signed", "--overflow", "wrap"},
       "&00000000, &80000000, &00000000, &80000000, "},
      {{"--formula", "X-1", "--bits", "1", "--signed", "--dec"}, "&1, &0, &0, &0, "},
      // Leading zeros read as a number's own.
      {{"--formula", "X*500", "--bits", "010"}, "&000, &1F4, &3E8, &3FF, "},
      {{"--formula", "-X*0.75", "--bits", "04", "--signed", "--frac", "002"}, "&0, &D, &A, &8, "},
  };
  for (const auto& c : cases) {
    // Four values from 0 to 4 step 1 on one line, to standard output, before each case's options.
    std::vector<std::string> args = {"--output", "-",         "--count", "4",        "--per-line",
                                     "4",        "--first-x", "0",       "--last-x", "4"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(run(args), 0) << err.str();
    std::string options;
    for (const std::string& option : c.options) options += option + " ";
    EXPECT_EQ(out.str(), std::string(c.table) + "\r\n\r\n") << options;
  }
}

// The report comes on standard error after a run without failure, in text
// and every format, from the table that was written; never after a failure.
TEST_F(TableMode, ReportFollowsARunWithoutFailure) {
  if (!table::spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  // X*100 gives 0, 100 and 200. As signed 8 bits the last saturates at 127 (&7F), so the JSON
  // report counts one clipped value whose index is 2.
  EXPECT_EQ(run({"--output", "-", "--formula", "X*100", "--first-x", "0", "--last-x", "3",
                 "--count", "3", "--signed", "--per-line", "3", "--report", "json"}),
            0);
  EXPECT_EQ(out.str(), "&00, &64, &7F, \r\n\r\n");
  EXPECT_EQ(err.str().substr(0, 94),
            "{\"values\": 3, \"bits\": 8, \"signed\": true, \"clipped\": 1, \"first_clipped\": 2, "
            "\"max_error_lsb\": 0,");
  // The JSON report is a single line: its only newline is the last character.
  EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line";
  // The text report is the same whichever format was written, and it always includes the
  // distortion figure.
  for (const char* format : {"text", "c", "mem", "vhdl", "mif", "coe", "bin"}) {
    EXPECT_EQ(run({"--output", path, "--format", format, "--bits", "12", "--count", "100",
                   "--report", "text"}),
              0);
    const std::string start =
        "values: 100\nbits: 12\nsigned: false\nclipped: 0\nfirst_clipped: none\n";
    EXPECT_EQ(err.str().substr(0, start.size()), start) << format;
    EXPECT_NE(err.str().find("\nthd_db: "), std::string::npos) << format;
  }
  // A failed formula gives only the two failure lines on stderr, with no report after them, in
  // text and in a format alike.
  EXPECT_EQ(run({"--output", path, "--formula", "ln(3-X)", "--last-x", "4", "--count", "4",
                 "--report", "json"}),
            1);
  EXPECT_EQ(err.str(), "! ошибка вычислений !\nat value 3 (X = 3), formula 1:1\n");
  EXPECT_EQ(run({"--output", path, "--format", "c", "--formula", "ln(3-X)", "--last-x", "4",
                 "--count", "4", "--report", "json"}),
            1);
  EXPECT_EQ(err.str(), "! ошибка вычислений !\nat value 3 (X = 3), formula 1:1\n");
}

// A build without the spectrum (Windows) refuses --report as a usage error
// before anything is written.
TEST_F(TableMode, ReportIsRefusedInABuildWithoutTheSpectrum) {
  if (table::spectrumAvailable()) GTEST_SKIP() << "this build measures spectra";
  for (const char* form : {"text", "json"}) {
    // The refusal is a usage error (exit 2) raised before any output file is made.
    EXPECT_EQ(run({"--output", path, "--report", form}), 2);
    EXPECT_EQ(err.str(), "--report is not available in this build\ntry 'rovenda-table --help'\n");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(TableMode, TraceShowsEachValueAndItsCode) {
  // The trace goes to standard output while the table goes to the file, one line per value: the
  // exact value, a tab, then its code.
  EXPECT_EQ(run({"--output", path, "--count", "3", "--trace"}), 0);
  std::istringstream lines(out.str());
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "128\t128");
  // 128 + 128*sin(2*pi/3) is about 238.85, which rounds to the code 239.
  EXPECT_EQ(got[1].substr(0, 8), "238.8512");
  EXPECT_EQ(got[1].substr(got[1].find('\t')), "\t239");
}

TEST_F(TableMode, FormulaFailureKeepsTheValuesBeforeIt) {
  // In text format the values before the failure stay in the file: round(100 ln 3) = 110 = &6E,
  // round(100 ln 2) = 69 = &45, and ln 1 gives &00. ln 0 then fails at X = 3.
  EXPECT_EQ(run({"--output", path, "--formula", "ln(3-X)*100", "--last-x", "4", "--count", "4"}),
            1);
  EXPECT_EQ(err.str(), "! ошибка вычислений !\nat value 3 (X = 3), formula 1:1\n");
  EXPECT_EQ(file(), "&6E, &45, &00, \r\n");
  EXPECT_EQ(run({"--output", path, "--formula", "1+"}), 1);
  EXPECT_EQ(err.str(), "! синтаксическая ошибка !\nat value 0 (X = 0), formula 1:3\n");
}

// The second line names the value where the run stopped and the place in
// the formula as typed, where the failing calculation or token begins: a
// failure inside the text put in for X or K is placed on that X or K.
TEST_F(TableMode, FailureReportNamesTheValueAndThePlaceInTheFormulaAsTyped) {
  const struct {
    std::vector<std::string> fields;
    const char* line;
  } cases[] = {
      {{"--formula", "K*X+1/(X-1)", "--last-x", "4", "--count", "4"},
       "at value 1 (X = 1), formula 1:5"},
      {{"--formula", "1+\r\nX)"}, "at value 0 (X = 0), formula 2:2"},
      {{"--formula", "K*X", "--first-x", "1/0"}, "at value 0 (X = ?), formula 1:3"},
      {{"--formula", "K+X*2", "--k", "ln(0)"}, "at value 0 (X = 0), formula 1:1"},
      {{"--formula", "sqrt(X-K/64)", "--last-x", "K/32", "--count", "4"},
       "at value 0 (X = 0), formula 1:1"},
      {{"--formula", "X + жж"}, "at value 0 (X = 0), formula 1:5"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--output", path};
    args.insert(args.end(), c.fields.begin(), c.fields.end());
    EXPECT_EQ(run(args), 1) << c.line;
    const std::string text = err.str();
    // Only the second line is checked; the first is the failure's heading.
    EXPECT_EQ(text.substr(text.find('\n') + 1), std::string(c.line) + "\n");
  }
}

// A table that cannot be written is a failure, with the reason; nothing
// is said to be done.
TEST_F(TableMode, UnwritableOutputExitsOneWithTheReason) {
  // A folder at the output path makes the open fail with "Is a directory".
  std::filesystem::create_directories(folder / "as-folder");
  struct Case {
    std::string target, reason;
  };
  std::vector<Case> cases = {{(folder / "missing" / "t.txt").string(), "No such file or directory"},
                             {(folder / "as-folder").string(), "Is a directory"}};
  // /dev/full is tried only where it exists, and must stay a character device afterwards.
  const bool deviceFull = test::isPosix() && std::filesystem::exists("/dev/full");
  if (deviceFull) cases.push_back({"/dev/full", "No space left on device"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(run({"--output", c.target}), 1);
    EXPECT_EQ(err.str(), "cannot write " + c.target + ": " + c.reason + "\n");
    EXPECT_EQ(out.str(), "");
  }
  if (deviceFull) {
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  }
}

// A link is written through to the file it names, the same way in text and
// in a format, and stays a link; a link to a missing file makes that file.
// The file keeps its mode, and nothing is left beside it.
TEST_F(TableMode, ALinkIsWrittenThroughInEveryFormat) {
  if (!test::isPosix()) GTEST_SKIP() << "symbolic links need a privilege on Windows";
  namespace fs = std::filesystem;
  const fs::path target = folder / "target.txt";
  const fs::path link = folder / "link.txt";
  // The link's relative target resolves inside the test folder.
  fs::create_symlink("target.txt", link);
  const struct {
    std::vector<std::string> extra;
    std::string bytes;
  } cases[] = {{{}, "&80, \r\n"}, {{"--format", "bin"}, "\x80"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Each round starts with a dangling link, so the run must create the target through it.
    fs::remove(target);
    std::vector<std::string> args = {"--output", link.string(), "--count", "1"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(run(args), 0) << err.str();
    EXPECT_TRUE(fs::is_symlink(link));
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
    // After the mode is narrowed, a second run must keep that mode, so the file is written in
    // place rather than replaced.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(run(args), 0);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  // Only the link and its target remain: no file is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
}

// A stream that takes nothing, as a closed pipe or a full disk.
class RefusingBuffer : public std::streambuf {
 protected:
  // Every write fails, which sets the stream's error state just as a closed pipe would.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(TableMode, StandardOutputThatTakesNothingExitsOne) {
  RefusingBuffer refusing;
  std::ostream closed(&refusing);
  EXPECT_EQ(runTableMode({"--output", "-"}, closed, err), 1);
  EXPECT_EQ(err.str().rfind("cannot write standard output: ", 0), 0u) << err.str();

  err.str("");
  // The trace needs standard output and fails, so the run exits 1, yet the table still reaches its
  // file in full.
  EXPECT_EQ(runTableMode({"--output", path, "--trace"}, closed, err), 1);  // the trace is lost
  EXPECT_EQ(err.str().rfind("cannot write standard output: ", 0), 0u) << err.str();
  EXPECT_EQ(file().size(), 1314u) << "the table itself was written";
}

// A usage error is one line that names the option and what is wrong, then
// where to look; nothing is written.
TEST_F(TableMode, UsageErrors) {
  const struct {
    std::vector<std::string> extra;
    const char* line;
  } cases[] = {
      {{"--per-line", "abc"}, "--per-line: the count field does not take \"abc\""},
      {{"--per-line", "1 6"}, "--per-line: the count field does not take \"1 6\""},
      {{"--bogus"}, "unknown option: --bogus"},
      {{"--formula"}, "missing text after --formula"},
      {{"--output", ""}, "--output: an empty path names no file"},
      {{"--trace", "--output", "-"},
       "--trace cannot go with --output -: both would write to standard output"},
      {{"--bits", "0"}, "--bits: \"0\" is no whole number from 1 to 32"},
      {{"--bits", "33"}, "--bits: \"33\" is no whole number from 1 to 32"},
      {{"--bits", "+8"}, "--bits: \"+8\" is no whole number from 1 to 32"},
      {{"--bits", "12", "--word"}, "--word is --bits 16; it cannot go with --bits 12"},
      {{"--word", "--bits", "8"}, "--word is --bits 16; it cannot go with --bits 8"},
      {{"--round", "nearest"},
       "--round: no rule \"nearest\"; there are even, away, floor, ceil and zero"},
      {{"--overflow", "Wrap"}, "--overflow: no rule \"Wrap\"; there are saturate and wrap"},
      {{"--report", "yaml"}, "--report: no report \"yaml\"; there are text and json"},
      {{"--frac", "63"}, "--frac: \"63\" is no whole number from 0 to 62"},
      {{"--frac", "-1"}, "--frac: \"-1\" is no whole number from 0 to 62"},
      {{"--count", "4294967298"}, "--count: 4294967298 is more than the largest count, 2147483647"},
      {{"--frac", "0000000000063"}, "--frac: \"0000000000063\" is no whole number from 0 to 62"},
      {{"--bits", "99999999999"}, "--bits: \"99999999999\" is no whole number from 1 to 32"},
      {{"--format", "vhdl", "--dec", "--bits", "32"},
       "--format vhdl --dec: unsigned codes of 32 bits are beyond VHDL's integer; leave out --dec"},
  };
  for (const auto& c : cases) {
    // Every case names an output file, which must still not exist after all the refusals.
    std::vector<std::string> args = {"--output", path};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(run(args), 2) << c.line;
    EXPECT_EQ(err.str(), std::string(c.line) + "\ntry 'rovenda-table --help'\n");
    EXPECT_EQ(out.str(), "");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A file whose recipe --check could not read back is not written.
TEST_F(TableMode, ARecipeBeyondWhatCheckReadsIsRefused) {
  // A K of 2^20 characters makes the recipe longer than the 1048576 bytes --check reads back, so
  // its size is a seven-digit number starting with 10.
  const std::string k(std::size_t{1} << 20, '1');
  EXPECT_EQ(run({"--output", path, "--format", "c", "--formula", "X", "--k", k}), 2);
  EXPECT_TRUE(err.str().starts_with("the options make a recipe of 10"));
  EXPECT_TRUE(
      err.str().ends_with(" bytes, more than the 1048576 that --check reads back\n"
                          "try 'rovenda-table --help'\n"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The text after an option that takes one is its value, whatever it looks
// like.
TEST_F(TableMode, AValueThatLooksLikeAnOptionIsTheValue) {
  // Each of the two values is the prefix, the code 80, then the separator; with two points over a
  // period both points are 128.
  EXPECT_EQ(run({"--output", "-", "--prefix", "--eval", "--count", "2", "--separator", "--help"}),
            0);
  EXPECT_EQ(out.str(), "--eval80--help--eval80--help\r\n");
  // A value that looks like an option is taken as the formula and fails to parse at column 2.
  EXPECT_EQ(run({"--output", path, "--formula", "--version"}), 1);
  EXPECT_EQ(err.str(), "! синтаксическая ошибка !\nat value 0 (X = 0), formula 1:2\n");
}

// A count the window reads otherwise than it is typed is said, with the
// number of values it makes; the table is the window's all the same.
TEST_F(TableMode, ACountThatIsNoPlainNumberIsWarnedOf) {
  // Counts are read as the leading digits. "1e3" gives 1 and "2*128" gives 2, while "abc", "" and
  // " 256" give 0. "4294967298 " wraps past 2^32 to 2, and "-5" gives 0. Only counts that differ
  // from their plain reading are warned of, and each run still exits 0.
  const struct {
    const char* count;
    const char* warning;
  } cases[] = {
      {"abc", "0 values"}, {"", "0 values"},      {" 256", "0 values"},
      {"1e3", "1 value"},  {"2*128", "2 values"}, {"4294967298 ", "2 values"},
      {"-5", "0 values"},  {"256", nullptr},      {"007", nullptr},
      {"0", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run({"--output", path, "--count", c.count}), 0) << c.count;
    const std::string expected =
        c.warning == nullptr ? ""
                             : "warning: --count \"" + std::string(c.count) +
                                   "\" is not a plain whole number; it makes " + c.warning + "\n";
    EXPECT_EQ(err.str(), expected);
  }
}

// The limits of the formula language are said on the second line.
TEST_F(TableMode, FormulaLimitsAreSaidPlainly) {
  // 1999 terms make 3997 characters as typed; the 32,766 limit applies once X and K are put in.
  std::string sum = "X";
  for (int i = 1; i < 1999; ++i) sum += "+X";
  EXPECT_EQ(run({"--output", path, "--formula", sum, "--count", "2"}), 1);
  EXPECT_EQ(err.str(),
            "! синтаксическая ошибка !\nat value 0 (X = 0), formula 1:1: formula too long: "
            "69,964 characters once X and K are inserted, at most 32,766\n");
  // 257 nested brackets exceed the 256 allowed, and the failure is placed at the innermost open
  // bracket.
  const std::string deep = std::string(257, '(') + "X" + std::string(257, ')');
  EXPECT_EQ(run({"--output", path, "--formula", deep}), 1);
  EXPECT_EQ(err.str(),
            "! ошибка вычислений !\nat value 0 (X = 0), formula 1:257: brackets nest too deep: "
            "at most 256 levels once X and K are inserted\n");
  // 200 levels are within the limit, so the run succeeds.
  EXPECT_EQ(
      run({"--output", path, "--formula", std::string(200, '(') + "X" + std::string(200, ')')}), 0);
}

}  // namespace
}  // namespace rovenda::cli
