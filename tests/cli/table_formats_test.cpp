/*
 * Checks that the table mode writes each file format as intended. Text must match the plain table
 * file byte for byte, bin must be little-endian, and a C header must have the exact shape shown. C
 * and VHDL lines must follow the per-line count, and failures must leave no new file and must not
 * touch an earlier one. Further tests cover options a format does not use and that every example
 * in the usage runs. The fixture sends each run through runTableMode with cleared streams into a
 * fresh temporary folder, and filesInFolder shows what a run left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/format_runs.h"
#include "cli/table_mode.h"
#include "cli/usage.h"
#include "support/system_calls.h"
#include "support/temp_folder.h"
#include "table/version.h"

namespace rovenda::cli::test {
namespace {

// Every format other than the default text; the order is the one in which the usage must show its
// examples.
const std::vector<std::string> fileFormats = {"c", "mem", "vhdl", "mif", "coe", "bin"};

class TableFormats : public ::testing::Test {
 protected:
  // Clearing both streams first means each check sees only this run's output.
  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return runTableMode(args, out, err);
  }
  // Only file names are kept; an empty list proves a run left no file behind.
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  rovenda::test::TempFolder folder{"rovenda-formats-"};
  // The base output path; tests add suffixes to it or write to it directly.
  std::string path = (folder / "out").string();
  std::ostringstream out, err;
};

TEST_F(TableFormats, TextFormatIsTheTableFileByteForByte) {
  // The defaults, then every option that shapes the text (width, sign, digits, prefix, separator,
  // line count), so text format is checked against both.
  const std::vector<std::vector<std::string>> settings = {
      {}, {"--word", "--signed", "--dec", "--prefix", "", "--separator", ";", "--per-line", "$5"}};
  for (const auto& setting : settings) {
    std::vector<std::string> plain = {"--count", "37", "--output", path + ".plain"};
    plain.insert(plain.end(), setting.begin(), setting.end());
    std::vector<std::string> text = plain;
    // Index 3 is the value after --output, so the text run writes beside the plain one.
    text[3] = path + ".text";
    text.insert(text.end(), {"--format", "text"});
    ASSERT_EQ(run(plain), 0);
    ASSERT_EQ(run(text), 0);
    EXPECT_EQ(readFile(path + ".text"), readFile(path + ".plain"));
    // "-" sends the text format to standard output, which must match the same file.
    text[3] = "-";
    ASSERT_EQ(run(text), 0);
    EXPECT_EQ(out.str(), readFile(path + ".plain"));
  }
}

TEST_F(TableFormats, BinIsLittleEndianBytes) {
  // --word makes each code two bytes with the low byte first, so three values make six bytes. The
  // length is given explicitly because the expected bytes hold NULs.
  EXPECT_EQ(run({"--format", "bin", "--word", "--count", "3", "--output", "-"}), 0);
  EXPECT_EQ(out.str(), std::string("\x80\x00\xEF\x00\x11\x00", 6));
}

// A C array is the one format whose whole shape is worth spelling out: the
// other formats' shapes are held by their fixtures and readers.
TEST_F(TableFormats, CHeaderShape) {
  // The header line repeats the version and the command line, with the formula quoted because it
  // holds *. The include guard comes from the name in capitals, and signed 8-bit codes become
  // int8_t. Five values at three per line make two lines.
  EXPECT_EQ(run({"--format", "c", "--header", "--name", "sine", "--signed", "--dec", "--formula",
                 "K*sin(X)", "--count", "5", "--per-line", "3", "--output", "-"}),
            0);
  EXPECT_EQ(out.str(),
            std::string("// rovenda-table ") + Version +
                ": rovenda-table --format c --header --name sine --signed --dec --formula "
                "'K*sin(X)' --count 5 --per-line 3 --output -\n"
                "#ifndef SINE_H\n#define SINE_H\n\n#include <stdint.h>\n\n"
                "static const int8_t sine[5] = {\n"
                "       0,  122,   75,\n"
                "     -75, -122\n"
                "};\n\n#endif /* SINE_H */\n");
}

// Lines hold as many values as the table file's lines would.
TEST_F(TableFormats, CAndVhdlLinesFollowTheCountField) {
  // Seventeen values each time. Counts of 1, 0 and -5 all give one value per line, so 17 lines.
  // "$4" gives four per line, so 4+4+4+4+1 makes 5 lines. Counts of 16 or more give 2 lines, or 1
  // once all 17 fit.
  const struct {
    const char* perLine;
    int lines;
  } cases[] = {{"16", 2}, {"1", 17}, {"0", 17}, {"-5", 17}, {"$4", 5}, {"100", 1}, {"101", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.perLine);
    for (const std::string format : {"c", "vhdl"}) {
      ASSERT_EQ(
          run({"--format", format, "--count", "17", "--per-line", c.perLine, "--output", "-"}), 0);
      int valueLines = 0;
      std::istringstream lines(out.str());
      for (std::string line; std::getline(lines, line);) {
        // Only value lines hold a C hex prefix or a VHDL hex literal's x", so declaration and
        // guard lines are not counted.
        if (line.find("0x") != std::string::npos || line.find("x\"") != std::string::npos) {
          ++valueLines;
        }
      }
      EXPECT_EQ(valueLines, c.lines) << format;
    }
  }
}

TEST_F(TableFormats, FormulaFailureWritesNoFileAtAll) {
  for (const std::string& format : fileFormats) {
    SCOPED_TRACE(format);
    // X runs 0, 1, 2, 3, and ln(3-X) fails at X = 3; the second line of stderr names that value
    // and column 1.
    EXPECT_EQ(run({"--format", format, "--output", path, "--formula", "ln(3-X)*100", "--last-x",
                   "4", "--count", "4"}),
              1);
    EXPECT_EQ(err.str(), "! ошибка вычислений !\nat value 3 (X = 3), formula 1:1\n");
    // "1+" ends after the plus, so the syntax error is placed at column 3 before any value is
    // made.
    EXPECT_EQ(run({"--format", format, "--output", "-", "--formula", "1+"}), 1);
    EXPECT_EQ(err.str(), "! синтаксическая ошибка !\nat value 0 (X = 0), formula 1:3\n");
    EXPECT_EQ(out.str(), "");
    // Past the first blocks of values, whether the columns wait for the
    // widest number or not.
    for (const std::string shape : {"--signed", "--word"}) {
      // Ten thousand values that fail at 9000 test that the writer holds back output well past any
      // early block, whether columns are padded to the widest code (--signed) or fixed (--word);
      // nothing may reach standard output.
      EXPECT_EQ(run({"--format", format, shape, "--output", "-", "--formula", "ln(9000-X)",
                     "--last-x", "10000", "--count", "10000"}),
                1);
      EXPECT_EQ(err.str(), "! ошибка вычислений !\nat value 9000 (X = 9000), formula 1:1\n");
      EXPECT_EQ(out.str(), "");
    }
  }
  // No format may leave a partial or temporary file behind.
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{});
}

TEST_F(TableFormats, FormulaFailureLeavesAnEarlierFileAsItWas) {
  writeFile(path, "an earlier table");
  // 1/0 fails at the first value, and the file already at the path keeps its bytes.
  EXPECT_EQ(run({"--format", "c", "--output", path, "--formula", "1/0"}), 1);
  EXPECT_EQ(readFile(path), "an earlier table");
}

TEST_F(TableFormats, ARunWithoutValuesWritesNoFile) {
  for (const std::string& format : fileFormats) {
    SCOPED_TRACE(format);
    // A count of 0 makes no values, which is a failure (exit 1) rather than an empty file.
    EXPECT_EQ(run({"--format", format, "--output", path, "--count", "0"}), 1);
    EXPECT_EQ(err.str(), "the run made no values: there is no table to write\n");
  }
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{});
}

TEST_F(TableFormats, AFileThatCannotBeWrittenIsAFailure) {
  const std::string missing = (folder / "no-such-folder" / "table.c").string();
  EXPECT_EQ(run({"--format", "c", "--output", missing}), 1);
  // The reason is the system's text for the failed open.
  EXPECT_EQ(err.str(), "cannot write " + missing + ": No such file or directory\n");
  if (!rovenda::test::isPosix()) GTEST_SKIP() << "no /dev/full on Windows";
  // /dev/full accepts the open but fails the write, so the failure is found while writing.
  EXPECT_EQ(run({"--format", "bin", "--output", "/dev/full"}), 1);
  EXPECT_EQ(err.str(), "cannot write /dev/full: No space left on device\n");
  // The writer must write into the device, not replace it with a regular file.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the device stays";
}

TEST_F(TableFormats, OptionsThatTheFormatDoesNotUseAreUsageErrors) {
  // Each is a usage error: an option the format does not use, an option that needs a format, an
  // unknown or wrongly cased format name, or --format with no value.
  const std::vector<std::vector<std::string>> cases = {
      {"--format", "mem", "--dec"},
      {"--format", "bin", "--dec"},
      {"--header"},
      {"--format", "vhdl", "--header"},
      {"--name", "sine"},
      {"--format", "mif", "--name", "sine"},
      {"--format", "c", "--prefix", "&"},
      {"--format", "coe", "--separator", ","},
      {"--format", "mem", "--per-line", "4"},
      {"--format", "pdf"},
      {"--format", "C"},
      {"--format"},
  };
  for (const auto& extra : cases) {
    SCOPED_TRACE(extra.back());
    std::vector<std::string> args = {"--output", path};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(run(args), 2);
    const std::string said = err.str();
    EXPECT_TRUE(said.ends_with("\ntry 'rovenda-table --help'\n")) << said;
    // Exactly two newlines: the single error line and the try-help line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  }
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{});
}

// The usage text shows one command for each format; each must run as shown.
TEST_F(TableFormats, EveryFormatsExampleInTheUsageRuns) {
  std::ostringstream usage;
  printUsage(usage);
  std::istringstream lines(usage.str());
  std::vector<std::string> examplesOf;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    // Only lines that start with the program name and write a file count as examples.
    if (!(words >> word) || word != "rovenda-table" || line.find("--output") == std::string::npos) {
      continue;
    }
    std::vector<std::string> args;
    while (words >> word) args.push_back(args.empty() || args.back() != "--output" ? word : path);
    SCOPED_TRACE(line);
    EXPECT_EQ(run(args), 0) << err.str();
    const auto format = std::find(args.begin(), args.end(), "--format");
    // An example without --format is the text format's.
    examplesOf.push_back(format == args.end() ? "text" : *(format + 1));
  }
  std::vector<std::string> expected = fileFormats;
  // One example for each format, text first, then fileFormats in order.
  expected.insert(expected.begin(), "text");
  EXPECT_EQ(examplesOf, expected);
}

}  // namespace
}  // namespace rovenda::cli::test
