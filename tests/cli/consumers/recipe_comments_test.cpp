#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/consumers/commands.h"
#include "cli/format_runs.h"
#include "cli/memory_file_readers.h"
#include "cli/table_mode.h"
#include "support/temp_folder.h"
#include "table/recipe.h"

namespace rovenda::cli::test {
namespace {

// A text that a comment or a shell could read otherwise, in an option that
// takes it: K and the formula take blanks and line breaks; the output path
// takes any byte but NUL (a "/" makes a folder).
struct Carried {
  const char* what;
  std::string option, text;
};

const Carried carried[] = {
    {"CR", "--k", "127\r"},
    {"a line break, a tab, CR LF", "--formula", "K\n+\t0\r\n"},
    {"VT", "--output", "\v"},
    {"FF", "--output", "\f"},
    {"other control characters", "--output", "\x01\x1b\x1f"},
    {"DEL", "--output", "\x7f"},
    {"a backslash before a line end", "--output", "\\\n"},
    {"a comment's end", "--output", "*/"},
    {"comments' starts", "--output", "-- //; %"},
    {"Cyrillic", "--output", "Таблица"},
    {"bytes that are no UTF-8", "--output", "\xff\xd0 \xc0\x80"},
    {"a C1 control", "--output", "\xc2\x85"},
    {"quotes and backslashes", "--output", "it's \\ \"\\\""},
};

// The table mode's options for a case in a format: a constant table of four
// codes, K, written to a path of its own.
std::vector<std::string> optionsOf(const Carried& c, const std::string& format,
                                   const std::filesystem::path& folder) {
  const std::string text = c.option == "--output" ? c.text : "";
  const std::filesystem::path path = folder / ("n" + text + "." + format);
  std::filesystem::create_directories(path.parent_path());
  std::vector<std::string> options = {"--format", format, "--formula", "K",
                                      "--count",  "4",    "--output",  path.string()};
  if (c.option != "--output") options.insert(options.end(), {c.option, c.text});
  return options;
}

// Makes the case's file in the format and copies it to `plain`, a name the
// consumer can be given; then --check passes it, and fails a copy with its
// last code changed.
void makeAndCheck(const Carried& c, const std::string& format, const std::filesystem::path& made,
                  const std::string& plain, std::vector<std::string> extra = {}) {
  std::vector<std::string> options = optionsOf(c, format, made);
  options.insert(options.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  ASSERT_EQ(runTableMode(options, out, err), 0) << err.str();
  const std::string text = readFile(options[7]);
  writeFile(plain, text);
  EXPECT_EQ(runCheckMode({"--check", plain}, err), 0) << err.str();
  const std::string code = c.option == "--k" ? "7F" : "80";
  std::string changed = text;
  const std::size_t last = changed.rfind(code);
  ASSERT_NE(last, std::string::npos) << text;
  changed[last + 1] = code[1] == 'F' ? 'E' : '1';
  writeFile(plain + ".changed", changed);
  std::ostringstream changedErr;
  EXPECT_EQ(runCheckMode({"--check", plain + ".changed"}, changedErr), 1);
  EXPECT_NE(changedErr.str().find(" differs: "), std::string::npos) << changedErr.str();
}

// Each case's recipe, in a C array and in a whole header, compiles as C and
// C++ under the strictest warnings into a program that prints the first
// code of each.
TEST(RecipeComments, CompileAsCAndCxx) {
  if (!requireTool("gcc") || !requireTool("g++")) return;
  rovenda::test::TempFolder folder("rovenda-recipe-c-");
  std::string program = "#include <stdint.h>\n#include <stdio.h>\n";
  std::string prints, expected;
  for (std::size_t i = 0; i < std::size(carried); ++i) {
    const Carried& c = carried[i];
    SCOPED_TRACE(c.what);
    const std::string array = "a" + std::to_string(i), header = "h" + std::to_string(i);
    makeAndCheck(c, "c", folder / ("made" + array), (folder / (array + ".c")).string(),
                 {"--name", array});
    makeAndCheck(c, "c", folder / ("made" + header), (folder / (header + ".h")).string(),
                 {"--name", header, "--header"});
    program += "#include \"" + array + ".c\"\n#include \"" + header + ".h\"\n";
    prints += "  printf(\"%d %d\\n\", " + array + "[0], " + header + "[0]);\n";
    const std::string code = c.option == "--k" ? "127" : "128";
    expected += code + " " + code + "\n";
  }
  writeFile((folder / "printer.c").string(),
            program + "\nint main(void) {\n" + prints + "  return 0;\n}\n");
  for (const std::string compiler : {"gcc -x c -std=c99", "g++ -x c++ -std=c++17"}) {
    SCOPED_TRACE(compiler);
    const CommandResult run =
        runCommand("cd '" + folder.path().string() + "' && " + compiler +
                   " -pedantic -Wall -Wextra -Werror printer.c -o printer && ./printer");
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 4000);
    EXPECT_EQ(run.output, expected);
  }
}

// Each case's package analyses with ghdl, VHDL-93 and VHDL-2008.
TEST(RecipeComments, AnalyseAsVhdl) {
  if (!requireTool("ghdl")) return;
  rovenda::test::TempFolder folder("rovenda-recipe-vhdl-");
  std::string files;
  for (std::size_t i = 0; i < std::size(carried); ++i) {
    SCOPED_TRACE(carried[i].what);
    const std::string name = "p" + std::to_string(i);
    makeAndCheck(carried[i], "vhdl", folder / ("made" + name), (folder / (name + ".vhd")).string(),
                 {"--name", name});
    files += " " + name + ".vhd";
  }
  for (const std::string standard : {"93c", "08"}) {
    const CommandResult run =
        runCommand("cd '" + folder.path().string() + "' && ghdl -a --std=" + standard + files);
    EXPECT_EQ(run.status, 0) << standard << ": " << run.output.substr(0, 4000);
  }
}

// Each case's memory file loads with $readmemh: four words, the first K.
TEST(RecipeComments, LoadWithReadmemh) {
  if (!requireTool("iverilog") || !requireTool("vvp")) return;
  rovenda::test::TempFolder folder("rovenda-recipe-mem-");
  std::string loads, expected;
  for (std::size_t i = 0; i < std::size(carried); ++i) {
    SCOPED_TRACE(carried[i].what);
    const std::string name = "m" + std::to_string(i);
    makeAndCheck(carried[i], "mem", folder / ("made" + name), (folder / (name + ".mem")).string());
    loads += "    $readmemh(\"" + name + ".mem\", memory);\n    $display(\"%0d\", memory[0]);\n";
    expected += carried[i].option == "--k" ? "127\n" : "128\n";
  }
  writeFile((folder / "loader.v").string(),
            "module loader;\n  reg [7:0] memory [0:3];\n"
            "  initial begin\n" +
                loads + "  end\nendmodule\n");
  const CommandResult run = runCommand("cd '" + folder.path().string() +
                                       "' && iverilog -o loader.vvp loader.v && vvp -n loader.vvp");
  ASSERT_EQ(run.status, 0) << run.output.substr(0, 4000);
  EXPECT_EQ(run.output, expected);
}

// Each case's MIF and COE read as the vendors' grammars have them.
TEST(RecipeComments, ReadAsMifAndCoe) {
  rovenda::test::TempFolder folder("rovenda-recipe-mif-");
  for (std::size_t i = 0; i < std::size(carried); ++i) {
    const Carried& c = carried[i];
    SCOPED_TRACE(c.what);
    const std::int64_t k = c.option == "--k" ? 127 : 128;
    const std::vector<std::int64_t> words(4, k);
    for (const std::string format : {"mif", "coe"}) {
      const std::string plain = (folder / ("t" + std::to_string(i) + "." + format)).string();
      makeAndCheck(c, format, folder / ("made" + std::to_string(i)), plain);
      try {
        const std::string text = readFile(plain);
        EXPECT_EQ(format == "mif" ? readMif(text).words : readCoe(text, 8).words, words);
      } catch (const std::runtime_error& e) {
        ADD_FAILURE() << format << ": " << e.what();
      }
    }
  }
}

// The recipe is a command that a POSIX shell (bash here) reads back into
// the very options it was made of.
TEST(RecipeComments, ShellReadsTheOptionsBack) {
  if (!requireTool("bash")) return;
  rovenda::test::TempFolder folder("rovenda-recipe-shell-");
  const std::string prefix = "rovenda-table ";
  for (const Carried& c : carried) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> options = optionsOf(c, "c", folder.path());
    const std::string recipe = recipeText(options);
    const std::string command = recipe.substr(recipe.find(": " + prefix) + 2 + prefix.size());
    writeFile((folder / "words.sh").string(), "set -- " + command + "\nprintf '%s\\0' \"$@\"\n");
    const CommandResult run = runCommand("bash '" + (folder / "words.sh").string() + "'");
    std::string expected;
    for (const std::string& option : options) expected += option + '\0';
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.output == expected) << recipe;
  }
}

}  // namespace
}  // namespace rovenda::cli::test
