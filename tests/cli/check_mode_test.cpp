#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/format_runs.h"
#include "cli/recipe.h"
#include "cli/table_mode.h"
#include "elements/temp_folder.h"

namespace rovenda::cli::test {
namespace {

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

// Options a shell would split or read otherwise come back as they were.
TEST(Recipe, QuotedOptionsReadBack) {
  const std::vector<std::string> options = {
      "--formula", "K*sin(X)\n+ 1", "--k", "it's", "--prefix", "", "--name", "a b", "$x;`y`"};
  const std::string recipe = recipeText(options);
  EXPECT_EQ(recipe.find('\n'), recipe.find("\n+ 1"));
  std::string file = "-- ";
  for (const char c : recipe) file += c == '\n' ? std::string("\n-- ") : std::string(1, c);
  EXPECT_EQ(recipeOptions(file + "\nlibrary ieee;\n"), options);
  EXPECT_FALSE(recipeOptions("-- made by hand\n"));
  EXPECT_FALSE(recipeOptions("static const uint8_t table[1] = {0};\n"));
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path, c.file);
    EXPECT_EQ(check(path), 1);
    EXPECT_EQ(err.str().rfind(path + ": " + c.difference, 0), 0u) << err.str();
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
