#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/format_runs.h"
#include "cli/table_mode.h"
#include "support/temp_folder.h"
#include "table/recipe.h"
#include "table/version.h"

namespace rovenda::cli::test {
namespace {

// The text with a CR before each line break.
std::string withCrLf(const std::string& text) {
  std::string crLf;
  for (const char c : text) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crLf;
}

class CheckMode : public ::testing::Test {
 protected:
  int make(std::vector<std::string> args) {
    std::ostringstream out, err;
    return runTableMode(args, out, err);
  }
  int check(const std::string& file) {
    err.str("");
    return runCheckMode({"--check", file}, err);
  }

  rovenda::test::TempFolder folder{"rovenda-check-"};
  std::ostringstream err;
};

Recipe recipeOf(const std::string& fileText) {
  std::istringstream file(fileText);
  return readRecipe(file);
}

const std::string Head = std::string("rovenda-table ") + Version + ": rovenda-table";

// A recipe of printable options is written as before, so that files made
// earlier still check; a word with a control character, DEL or a byte that
// is no UTF-8 goes in dollar-single-quotes, as bash's printf %q writes it.
TEST(Recipe, QuotingOfEachKindOfWord) {
  EXPECT_EQ(recipeText({"--format", "c", "--k", "100 + 28", "--name", "it's", "--prefix", ""}),
            Head + " --format c --k '100 + 28' --name 'it'\\''s' --prefix ''");
  const struct {
    std::string word, quoted;
  } cases[] = {
      {"127\r", "$'127\\r'"},
      {"K*sin(X)\n+ K\t", "$'K*sin(X)\\n+ K\\t'"},
      {"\v\f\x01\x1b\x7f", "$'\\v\\f\\001\\033\\177'"},
      {"it's \\\n", "$'it\\'s \\\\\\n'"},
      {"Кириллица */ --", "'Кириллица */ --'"},
      {"К\xff\xd0", "$'К\\377\\320'"},
      {"\xc2\x85\xc0\x80\xed\xa0\x80", "$'\\302\\205\\300\\200\\355\\240\\200'"},
  };
  for (const auto& c : cases) EXPECT_EQ(recipeText({c.word}), Head + " " + c.quoted) << c.quoted;
}

// Whatever an option holds, its recipe is one line of printable text that
// reads back as the options were, under each format's comment mark.
TEST(Recipe, EveryCharacterReadsBackFromOneLine) {
  const std::vector<std::string> words = {"K*sin(X)\n+ 1",
                                          "127\r",
                                          "\v\f",
                                          "\x01\x1b\x1f",
                                          "\x7f",
                                          "a\\\nb",
                                          "a\\",
                                          "*/ --",
                                          "Кириллица",
                                          "\xff\xd0 \xc0\x80 \xed\xa0\x80 \xf4\x90\x80\x80",
                                          "\xc2\x85",
                                          "it's \\ \"$x\"",
                                          "",
                                          "$x;`y`",
                                          "a b",
                                          "\t",
                                          "\U0001F600",
                                          "'",
                                          "\\'"};
  for (const std::string& word : words) {
    const std::vector<std::string> options = {"--output", word, "--k", "1"};
    const std::string recipe = recipeText(options);
    for (const char c : recipe) {
      EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) << recipe;
    }
    for (const char* mark : {"// ", "-- ", "; "}) {
      const Recipe read = recipeOf(mark + recipe + "\nlibrary ieee;\n");
      EXPECT_EQ(read.kind, Recipe::Kind::Read) << recipe;
      EXPECT_EQ(read.options, options) << recipe;
    }
  }
}

// Files made before wrote a line break inside single quotes as it was, the
// quote going on on the next comment line; a CR LF file's last CR is its
// line end.
TEST(Recipe, EarlierMultiLineFormReadsBack) {
  const std::vector<std::string> options = {"--formula", "K*sin(X)\n+ 1\n", "--k", "it's"};
  for (const char* end : {"\n", "\r\n"}) {
    const Recipe read =
        recipeOf("-- " + Head + " --formula 'K*sin(X)\n-- + 1\n-- ' --k 'it'\\''s'" + end +
                 "library ieee;\n");
    EXPECT_EQ(read.kind, Recipe::Kind::Read);
    EXPECT_EQ(read.options, options);
  }
}

TEST(Recipe, FilesWithoutOne) {
  const struct {
    std::string file;
    Recipe::Kind kind;
  } cases[] = {
      {"-- made by hand\n", Recipe::Kind::Missing},
      {"static const uint8_t table[1] = {0};\n", Recipe::Kind::Missing},
      {"-- rovenda-table 0.1: cat table.vhd\n", Recipe::Kind::Missing},
      {"// " + Head + " --k 'open\n// still open\n", Recipe::Kind::Missing},
      {"// " + Head + " --k 'open\nstatic const uint8_t table[1] = {0};\n", Recipe::Kind::Missing},
      {"// " + Head + " --k $'\\", Recipe::Kind::Missing},
      {"// " + Head + "x --k 1\n", Recipe::Kind::Missing},
      {"// rovenda-table 0.9: rovenda-table --format c\n", Recipe::Kind::OtherVersion},
  };
  for (const auto& c : cases) EXPECT_EQ(recipeOf(c.file).kind, c.kind) << c.file;
  EXPECT_EQ(recipeOf("; rovenda-table 2.0~rc1: rovenda-table --k '\n").version, "2.0~rc1");
}

// A recipe is read in one pass, however long its words or quotes, up to
// the limit; beyond it, in a word or in a quote left open, it is too long.
TEST(Recipe, LongRecipesUpToTheLimit) {
  const std::string word(MaxRecipeBytes - 100, 'a');
  std::string quotedLines, linesWord;  // 10,000 lines inside one quote, as earlier files have them
  for (int i = 0; i < 10000; ++i) {
    quotedLines += "a\n// ";
    linesWord += "a\n";
  }
  const struct {
    std::string file;
    Recipe::Kind kind;
    std::string word;
  } cases[] = {
      {"// " + Head + " --k '" + word + "'\n", Recipe::Kind::Read, word},
      {"// " + Head + " --k '" + quotedLines + "'\n", Recipe::Kind::Read, linesWord},
      {"// " + Head + " --k " + word + word + "\n", Recipe::Kind::TooLong, ""},
      {"// " + Head + " --k '" + word + "\n// " + word + "\n", Recipe::Kind::TooLong, ""},
  };
  for (const auto& c : cases) {
    const Recipe read = recipeOf(c.file);
    EXPECT_EQ(read.kind, c.kind);
    if (c.kind == Recipe::Kind::Read) {
      EXPECT_EQ(read.options, (std::vector<std::string>{"--k", c.word}));
    }
  }
}

// Each format that holds comments knows its recipe: a file as the recipe
// makes it passes, a changed one fails naming the line, whatever the
// options' quoting.
TEST_F(CheckMode, EveryFormatWithCommentsChecksItself) {
  for (const char* format : {"c", "mem", "vhdl", "mif", "coe"}) {
    SCOPED_TRACE(format);
    const std::string path = (folder / (std::string("table.") + format)).string();
    ASSERT_EQ(make({"--format", format, "--bits", "12", "--signed", "--formula", "K*sin(X)\n- 1",
                    "--k", "2047 + 0", "--count", "40", "--output", path}),
              0);
    EXPECT_EQ(check(path), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    std::string text = readFile(path);
    const std::size_t last =
        text.rfind("7FF") != std::string::npos ? text.rfind("7FF") : text.rfind("2047");
    ASSERT_NE(last, std::string::npos) << text;
    text[last] = text[last] == '7' ? '6' : '1';
    writeFile(path, text);
    EXPECT_EQ(check(path), 1);
    EXPECT_NE(err.str().find(path + ": line "), std::string::npos) << err.str();
  }
}

// The file is byte for byte what the recipe makes: a line more at the end is
// a difference too.
TEST_F(CheckMode, AnyByteMoreIsADifference) {
  const std::string path = (folder / "table.mem").string();
  ASSERT_EQ(make({"--format", "mem", "--count", "4", "--output", path}), 0);
  writeFile(path, readFile(path) + "00\n");
  EXPECT_EQ(check(path), 1);
  EXPECT_EQ(err.str(),
            path + ": line 6 differs: the recipe makes \"<end>\", the file has \"00\"\n");
}

// The file is compared a line at a time as the table is made again: each
// way a file may differ is found and named.
TEST_F(CheckMode, EachKindOfDifferenceIsNamed) {
  const std::string path = (folder / "table.mem").string();
  ASSERT_EQ(make({"--format", "mem", "--count", "4", "--output", path}), 0);
  const std::string made = readFile(path);
  const std::size_t fourth = made.find('\n', made.find('\n', made.find('\n') + 1) + 1) + 1;
  const std::string fourthLine = made.substr(fourth, made.find('\n', fourth) - fourth);
  const struct {
    const char* what;
    std::string file;
    std::string difference;
  } cases[] = {
      {"no last line break", made.substr(0, made.size() - 1), "the ends differ"},
      {"cut in a line", made.substr(0, fourth + 1),
       "line 4 differs: the recipe makes \"" + fourthLine + "\", the file has \"" +
           fourthLine.substr(0, 1) + "\""},
      {"a line less", made.substr(0, fourth) + made.substr(made.find('\n', fourth) + 1),
       "line 4 differs"},
      {"CR LF line ends", withCrLf(made), "the file has CR LF line ends\n"},
      {"a tab and a DEL that do not show",
       made.substr(0, fourth) + fourthLine + "\t\x7F" + made.substr(fourth + fourthLine.size()),
       "line 4 differs: the recipe makes \"" + fourthLine + "\", the file has \"" + fourthLine +
           "\\t\\x7F\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path, c.file);
    EXPECT_EQ(check(path), 1);
    EXPECT_EQ(err.str().rfind(path + ": " + c.difference, 0), 0u) << err.str();
  }
}

// What a file that the recipe cannot or need not make again gets, with no
// value made: a file of another version is stale, a recipe longer than the
// limit is refused. The head is held against the file before any value is
// made: a formula that fails at the first value does not hide a difference
// there.
TEST_F(CheckMode, AnswersBeforeAnyValueIsMade) {
  const std::string path = (folder / "table.c").string();
  const std::string failing = "// " + recipeText({"--format", "c", "--formula", "1/(X-X)"}) + "\n";
  const struct {
    std::string file;
    int code;
    std::string message;
  } cases[] = {
      {"// rovenda-table 0.9: rovenda-table --format c\n", 1, "made by rovenda-table 0.9"},
      {"// " + Head + " --format c --output '" + std::string(MaxRecipeBytes, 'a') + "'\n", 2,
       "the recipe is longer than 1 MiB, more than --check reads"},
      {"// " + recipeText({"--format", "c", "--count", "0"}) + "\n", 1,
       "the recipe makes no values: there is no table to hold it against"},
      {failing + "static const uint8_t table[255] = {\n", 1,
       "line 2 differs: the recipe makes \"static const uint8_t table[256] = {\", the file has "
       "\"static const uint8_t table[255] = {\""},
  };
  for (const auto& c : cases) {
    writeFile(path, c.file);
    EXPECT_EQ(check(path), c.code);
    EXPECT_EQ(err.str(), path + ": " + c.message + "\n");
  }
  writeFile(path, failing + "static const uint8_t table[256] = {\n");
  EXPECT_EQ(check(path), 1);
  EXPECT_EQ(err.str(), "! ошибка вычислений !\nat value 0 (X = 0), formula 1:1\n");
}

// In C and VHDL the values' columns are as wide as the widest code of the
// whole run: a file whose columns are narrower than a code that comes late
// differs in its first line of values, shown as the recipe makes it, even
// where the file ends or differs before that code is made.
TEST_F(CheckMode, ColumnsAsWideAsTheWidestCodeOfTheRun) {
  const std::string path = (folder / "table.c").string();
  // 5,000 zeros in a signed DEC table, but for a last -128.
  std::vector<std::string> options = {
      "--format", "c",    "--signed",  "--dec",           "--first-x",  "0", "--last-x", "5000",
      "--count",  "5000", "--formula", "-200*(X > 4998)", "--per-line", "8", "--output", path};
  ASSERT_EQ(make(options), 0);
  const std::string made = readFile(path);
  const std::size_t values = made.find('\n', made.find('\n') + 1) + 1;  // after the head
  const std::string firstValues = made.substr(values, made.find('\n', values) - values);
  ASSERT_EQ(firstValues, "       0,    0,    0,    0,    0,    0,    0,    0,");
  options[options.size() - 5] = "0";  // no -128: columns 1 wide
  ASSERT_EQ(make(options), 0);
  const std::string narrow = readFile(path).substr(readFile(path).find("\n    0,") + 1);
  const std::size_t hundredth = values + 97 * (firstValues.size() + 1);  // line 100
  std::string changed = made;
  changed[hundredth + 7] = '1';
  const struct {
    const char* what;
    std::string file, difference;
  } cases[] = {
      {"the file ends after its head", made.substr(0, values),
       "line 3 differs: the recipe makes \"" + firstValues + "\", the file has \"<end>\""},
      {"narrower columns", made.substr(0, values) + narrow,
       "line 3 differs: the recipe makes \"" + firstValues + "\", the file has \"" +
           narrow.substr(0, narrow.find('\n')) + "\""},
      {"a value further on", changed,
       "line 100 differs: the recipe makes \"" + firstValues + "\", the file has \"" +
           changed.substr(hundredth, firstValues.size()) + "\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path, c.file);
    EXPECT_EQ(check(path), 1);
    EXPECT_EQ(err.str(), path + ": " + c.difference + "\n");
  }
}

// The text table and bin hold no comment; a file made by hand has no recipe.
TEST_F(CheckMode, FilesWithoutARecipe) {
  const std::string text = (folder / "table.txt").string();
  const std::string bin = (folder / "table.bin").string();
  const std::string hand = (folder / "hand.vhd").string();
  ASSERT_EQ(make({"--output", text}), 0);
  ASSERT_EQ(make({"--format", "bin", "--output", bin}), 0);
  writeFile(hand, "-- rovenda-table 0.1: cat table.vhd\n");
  for (const std::string& path : {text, bin, hand, (folder / "missing").string()}) {
    EXPECT_EQ(check(path), 2) << path;
  }
  EXPECT_EQ(runCheckMode({"--check", text, "--count", "3"}, err), 2);
  EXPECT_EQ(check(folder.path().string()), 2);
  EXPECT_EQ(err.str(), "cannot read " + folder.path().string() + "\n");
}

}  // namespace
}  // namespace rovenda::cli::test
