#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "support/system_calls.h"
#include "window_fixture.h"

namespace rovenda::test {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the file must end with CR LF";
  return lines;
}

std::string pieces(const std::vector<std::string>& codes) {
  std::string line;
  for (const auto& code : codes) line += "&" + code + ", ";
  return line;
}

using TableFile = WindowFixture;

TEST_F(TableFile, DefaultRunWritesTheWorkedExampleAndOpensIt) {
  clickAndRun();
  const std::string text = table();
  EXPECT_EQ(text.size(), 1314u);
  const auto lines = linesOf(text);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], pieces({"80", "83", "86", "89", "8D", "90", "93", "96", "99", "9C", "9F",
                              "A2", "A5", "A8", "AB", "AE"}));
  EXPECT_EQ(lines[15], pieces({"4F", "52", "55", "58", "5B", "5E", "61", "64", "67", "6A", "6D",
                               "70", "73", "77", "7A", "7D"}));
  EXPECT_EQ(lines[16], "");
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], tablePath);
}

TEST_F(TableFile, DecimalFirstLine) {
  model->setHex(false);
  clickAndRun();
  const auto lines = linesOf(table());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], pieces({"128", "131", "134", "137", "141", "144", "147", "150", "153", "156",
                              "159", "162", "165", "168", "171", "174"}));
}

std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Pieces on each line of the file for a per-line count, over 202 values; a
// trailing 0 is the empty line left when the last line was full.
TEST_F(TableFile, LineRule) {
  struct Case {
    std::string perLine;
    std::vector<std::size_t> lineLengths;
  };
  std::vector<std::size_t> onePerLine(202, 1);
  onePerLine.push_back(0);
  const std::vector<Case> cases = {
      {"1", onePerLine},      {"0", onePerLine},
      {"-5", onePerLine},     {"$10", {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 10}},
      {"100", {100, 100, 2}}, {"101", {202}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("per line " + c.perLine);
    model->setCount("202");
    typePerLine(c.perLine);
    model->setPrefix("");
    model->setSeparator("");
    model->setFormula("7");
    clickAndRun();
    const auto lines = linesOf(table());
    ASSERT_EQ(lines.size(), c.lineLengths.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], repeated("07", c.lineLengths[i])) << "line " << i;
    }
  }
}

TEST_F(TableFile, ShortRunAndEmptyRun) {
  model->setCount("10");
  clickAndRun();
  auto lines = linesOf(table());
  ASSERT_EQ(lines.size(), 1u) << "10 values, 16 a line: one line and no empty line after it";
  EXPECT_EQ(lines[0].size(), 10 * std::string("&80, ").size());

  model->setCount("0");
  clickAndRun();
  EXPECT_EQ(table(), "\r\n");
  EXPECT_EQ(shell.opened.size(), 2u) << "an empty table is still opened";
}

TEST_F(TableFile, PrefixAndSeparatorRules) {
  struct Case {
    std::string prefix, separator, line;
  };
  const std::vector<Case> cases = {
      {"&", "", "&80&83"},       {"", ", ", "80, 83, "}, {"%2", ", ", "8080, 8383, "},
      {"%1", ";", "%180;%183;"}, {"%%", "", "%%80%%83"}, {"0x", ",", "0x80,0x83,"},
  };
  model->setCount("2");  // X is 0, then pi
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix + "|" + c.separator);
    model->setPrefix(c.prefix);
    model->setSeparator(c.separator);
    model->setFormula("128+X*0+3*(X>0)");
    clickAndRun();
    const auto lines = linesOf(table());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.line);
  }
}

TEST_F(TableFile, WordDecimalAndSignedByteExamples) {
  model->setByte(false);
  model->setHex(false);
  model->setFormula("128");
  model->setCount("1");
  clickAndRun();
  EXPECT_EQ(table(), "&00128, \r\n");

  model->setByte(true);
  model->setHex(true);
  model->setSigned(true);
  model->setFormula("-1");
  clickAndRun();
  EXPECT_EQ(table(), "&FF, \r\n");
}

TEST_F(TableFile, ReusedLongerFileEndsWithThisRun) {
  {
    std::ofstream old(tablePath, std::ios::binary);
    old << std::string(5000, 'x');
  }
  model->setCount("1");
  clickAndRun();
  EXPECT_EQ(table(), "&80, \r\n");
}

// Tables that cannot be written: the status line shows the write error in
// red where "готово!" would have been, wiped after 2000 ms like a formula
// error, and the shell is not asked to open anything.
TEST_F(TableFile, UnwrittenTableShowsTheWriteErrorInsteadOfDone) {
  const std::filesystem::path folderNamedLikeTheTable = folder / "as-folder" / "table.txt";
  std::filesystem::create_directories(folderNamedLikeTheTable);
  std::vector<std::string> targets = {(folder / "missing" / "table.txt").string(),
                                      folderNamedLikeTheTable.string()};
  if (std::filesystem::exists("/dev/full")) targets.push_back("/dev/full");
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    RecordingShell targetShell;
    VirtualClock targetClock;
    window::WindowModel failing(targetClock, targetShell, target);
    failing.requestRun();
    targetClock.advance(window::WindowModel::StartDelayMs);
    const window::StatusLine& status = failing.status();
    EXPECT_EQ(status.errorText(), "! ошибка записи файла !");
    EXPECT_EQ(status.statusText(), "");
    EXPECT_TRUE(targetShell.opened.empty());
    EXPECT_EQ(failing.preview().count(), 256u) << "the run itself went on";
    EXPECT_EQ(failing.outcome(), window::StatusLine::Error::Write);

    targetClock.advance(kWipeMs - 1);
    EXPECT_EQ(status.errorText(), "! ошибка записи файла !");
    targetClock.advance(1);
    EXPECT_EQ(status.errorText(), "");
    EXPECT_EQ(status.statusText(), "");
  }
  EXPECT_TRUE(std::filesystem::is_directory(folderNamedLikeTheTable));
  EXPECT_TRUE(messageBox.shown.empty());
}

// A formula failure still writes the values before it; when that file is
// lost too, the last word is the write error.
TEST_F(TableFile, FormulaFailureAndAnUnwrittenTable) {
  std::filesystem::create_directories(tablePath);
  model->setFormula("1/(X-pi)");
  model->setCount("2");
  clickAndRun();
  EXPECT_EQ(model->status().errorText(), "! ошибка записи файла !");
  EXPECT_TRUE(shell.opened.empty());
}

// A table file the user may not write is not deleted to be written anew:
// the run says it was not written, and the file stays as it was. Only an
// ordinary user can be refused: the run is made as one.
TEST_F(TableFile, AProtectedTableIsAWriteFailureAndStaysAsItWas) {
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  {
    std::ofstream old(tablePath, std::ios::binary);
    old << "precious\r\n";
  }
  std::filesystem::permissions(tablePath, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
  const auto refusedAndKept = [&] {
    clickAndRun();
    const std::string kept = table();
    const auto files = std::distance(std::filesystem::directory_iterator(folder), {});
    const bool refused = model->status().errorText() == "! ошибка записи файла !" &&
                         model->status().statusText().empty() && shell.opened.empty() &&
                         kept == "precious\r\n" && files == 1;
    if (!refused) {
      std::cerr << "error «" << model->status().errorText() << "» status «"
                << model->status().statusText() << "» opened " << shell.opened.size() << " table «"
                << kept << "» files " << files << "\n";
    }
    return refused;
  };
  EXPECT_TRUE(test::passesUnprivileged(refusedAndKept));
  // Windows removes no read-only file, the fixture's folder included.
  std::filesystem::permissions(tablePath, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// Once the folder is out of the way, the next run writes and opens the table
// and says "готово!" again.
TEST_F(TableFile, WrittenTableAfterAFailureIsDoneAgain) {
  std::filesystem::create_directories(tablePath);
  clickAndRun();
  EXPECT_EQ(model->status().errorText(), "! ошибка записи файла !");
  clock.advance(window::StatusLine::WipeDelayMs);
  std::filesystem::remove(tablePath);
  clickAndRun();
  EXPECT_EQ(model->status().errorText(), "");
  EXPECT_EQ(model->status().statusText(), "готово!");
  EXPECT_EQ(table().size(), 1314u);
  EXPECT_EQ(shell.opened, std::vector<std::string>{tablePath});
}

}  // namespace
}  // namespace rovenda::test
