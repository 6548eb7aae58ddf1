#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/eval_mode.h"
#include "cli/table_mode.h"
#include "cli/usage.h"
#include "support/temp_folder.h"
#include "table/options.h"

namespace rovenda::cli::test {
namespace {

const std::string TryHelp = "\ntry 'rovenda-table --help'\n";

std::string usageText() {
  std::ostringstream usage;
  printUsage(usage);
  return usage.str();
}

// The option, with a value when it takes one, then the rest.
std::vector<std::string> withOption(std::vector<std::string> before, const Option& option,
                                    std::vector<std::string> after) {
  before.emplace_back(option.name);
  if (option.takesValue()) before.emplace_back("1");
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

std::string publishedUsage() {
  std::ifstream stored(std::string(ROVENDA_CLI_FIXTURES) + "/usage.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(stored), {}};
}

// The modes whose command lines take an option, as the published synopsis
// shows them: a line of each mode, the table mode's going on over several.
// The formula mode also takes --help, which prints the usage.
struct PublishedModes {
  bool table = false, manifest = false, eval = false, check = false;
};
PublishedModes publishedModesOf(const std::string& name) {
  PublishedModes modes;
  modes.eval = name == "--help";
  std::istringstream usage(publishedUsage());
  bool* mode = nullptr;
  for (std::string line; std::getline(usage, line) && !line.empty();) {
    if (const std::size_t command = line.find("rovenda-table "); command != std::string::npos) {
      std::string first;
      std::istringstream(line.substr(command + 14)) >> first;
      mode = first == "--eval"       ? &modes.eval
             : first == "--check"    ? &modes.check
             : first == "--manifest" ? &modes.manifest
             : first == "--help"     ? nullptr
                                     : &modes.table;
    }
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      std::erase_if(word, [](char c) { return c == '[' || c == ']' || c == '.'; });
      if (word == name && mode != nullptr) *mode = true;
    }
  }
  return modes;
}

// What comes before an option of the formula mode: the formula, unless the
// option gives it.
std::vector<std::string> evalStart(const Option& option) {
  if (option.selects == Mode::Eval) return {};
  return {"--eval", "1"};
}

class Options : public ::testing::Test {
 protected:
  std::string table(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    EXPECT_EQ(runTableMode(args, out, err), 2);
    return err.str();
  }
  std::string eval(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(runEvalMode(args, in, out, err), 2);
    return err.str();
  }
  std::string check(const std::vector<std::string>& args) {
    std::ostringstream err;
    EXPECT_EQ(runCheckMode(args, err), 2);
    return err.str();
  }

  rovenda::test::TempFolder folder{"rovenda-options-"};
};

// Each mode reads the options that the published usage gives it, each with
// its value, and refuses every other one by name, as it always has. An option taken is
// followed by an unknown one, which is then the one refused; a mode stops at
// the first option it does not take.
TEST_F(Options, EachModeTakesItsOptionsAndRefusesTheOthers) {
  const std::string noRecipe = (folder.path() / "plain.txt").string();
  std::ofstream(noRecipe) << "plain\n";
  for (const Option& option : optionTable) {
    SCOPED_TRACE(option.name);
    const std::string name(option.name);
    const PublishedModes published = publishedModesOf(name);
    EXPECT_TRUE(published.table || published.manifest || published.eval || published.check ||
                name == "--version");
    const bool table = published.table;
    EXPECT_EQ(this->table(withOption({}, option, {"--bogus"})),
              "unknown option: " + (table ? "--bogus" : name) + TryHelp);
    const bool eval = published.eval;
    EXPECT_EQ(this->eval(withOption(evalStart(option), option, {"--bogus"})),
              "unknown option " + (eval ? "--bogus" : name) + TryHelp);
    const bool checked = published.check;
    EXPECT_EQ(check(option.takesValue() ? std::vector{name, noRecipe} : std::vector{name}),
              checked ? noRecipe + ": no recipe of rovenda-table\n"
                      : "--check takes one file and no other option" + TryHelp);
    EXPECT_EQ(check({"--check", noRecipe, name}),
              "--check takes one file and no other option" + TryHelp);
  }
}

TEST_F(Options, AnOptionWithoutItsValueIsSaidInTheModesWords) {
  for (const Option& option : optionTable) {
    if (!option.takesValue()) continue;
    SCOPED_TRACE(option.name);
    const std::string name(option.name);
    if (option.modes.has(Mode::Table)) {
      EXPECT_EQ(table({"--count", "1", name}), "missing text after " + name + TryHelp);
    }
    if (option.modes.has(Mode::Eval)) {
      std::vector<std::string> args = evalStart(option);
      args.push_back(name);
      EXPECT_EQ(eval(args), name + " needs a value" + TryHelp);
    }
  }
}

// The text after an option that takes a value is the value, even another
// option's name: it chooses no mode and is read as it stands.
TEST(OptionValues, TheTextAfterAnOptionIsItsValue) {
  for (const Option& option : optionTable) {
    if (!option.takesValue()) continue;
    for (const Option& other : optionTable) {
      const std::vector<std::string> args = {std::string(option.name), std::string(other.name)};
      SCOPED_TRACE(args[0] + " " + args[1]);
      EXPECT_EQ(modeOf(args), option.selects.value_or(Mode::Table));
      for (const Mode mode : {Mode::Table, Mode::Eval, Mode::Check}) {
        if (!option.modes.has(mode)) continue;
        const OptionsRead read = readOptions(args, mode);
        EXPECT_EQ(read.problem, OptionsRead::Problem::None);
        ASSERT_EQ(read.values.given.size(), 1u);
        EXPECT_EQ(read.values.given[0].option, &option);
        EXPECT_EQ(read.values.given[0].value, other.name);
      }
    }
  }
}

TEST(OptionValues, EachOptionSetsWhatItNames) {
  const OptionsRead read = readOptions(
      {"--formula", "F", "--k", "K", "--k", "K2", "--signed", "--per-line", "--dec", "--header"},
      Mode::Table);
  EXPECT_EQ(read.problem, OptionsRead::Problem::None);
  EXPECT_EQ(read.values.formula, "F");
  EXPECT_EQ(read.values.k, "K2") << "the last one given counts";
  EXPECT_EQ(read.values.perLine, "--dec");
  EXPECT_TRUE(read.values.isSigned);
  EXPECT_FALSE(read.values.dec);
  EXPECT_TRUE(read.values.header);
  EXPECT_FALSE(read.values.word);
  EXPECT_EQ(read.values.firstX, std::nullopt);

  const OptionsRead eval =
      readOptions({"--arg", "a", "--eval", "1", "--arg", "b", "--arg-count", "3"}, Mode::Eval);
  EXPECT_EQ(eval.values.args, (std::vector<std::string>{"a", "b"})) << "each one given counts";
  EXPECT_EQ(eval.values.eval, "1");
  EXPECT_EQ(eval.values.argCount, "3");
}

TEST(OptionValues, TheStrongestModeGivenWins) {
  const struct {
    std::vector<std::string> args;
    Mode mode;
  } cases[] = {
      {{}, Mode::Table},
      {{"--count", "3", "--help"}, Mode::Help},
      {{"--help", "--version"}, Mode::Version},
      {{"--version", "--check", "t.h"}, Mode::Check},
      {{"--check", "t.h", "--eval", "1", "--help"}, Mode::Eval},
      {{"--bogus", "--check"}, Mode::Check},
  };
  for (const auto& c : cases) EXPECT_EQ(modeOf(c.args), c.mode) << ::testing::PrintToString(c.args);
}

// Only the option that chooses the mode is refused a second time.
TEST(OptionValues, AModesOwnOptionIsGivenOnce) {
  const OptionsRead twice = readOptions({"--eval", "1", "--degrees", "--eval", "2"}, Mode::Eval);
  EXPECT_EQ(twice.problem, OptionsRead::Problem::GivenTwice);
  EXPECT_EQ(twice.option, "--eval");
  EXPECT_EQ(twice.values.eval, "1") << "what came before stays read";
  EXPECT_EQ(readOptions({"--check", "a", "--check", "b"}, Mode::Check).problem,
            OptionsRead::Problem::GivenTwice);
  EXPECT_EQ(readOptions({"--count", "1", "--count", "2"}, Mode::Table).problem,
            OptionsRead::Problem::None);
}

// An option that applies to some formats only is refused with the others,
// naming the format.
TEST_F(Options, AnOptionIsRefusedWithTheFormatsItDoesNotApplyTo) {
  const std::string output = (folder.path() / "t").string();
  for (std::size_t f = 0; f < std::size(formatNames); ++f) {
    const std::string format(formatNames[f]);
    for (const Option& option : optionTable) {
      if (!option.modes.has(Mode::Table) || option.formats == everyFormat) continue;
      SCOPED_TRACE(format + " " + std::string(option.name));
      std::ostringstream out, err;
      runTableMode(withOption({"--format", format, "--count", "1"}, option, {"--output", output}),
                   out, err);
      const std::string refusal =
          std::string(option.name) + " does not apply to --format " + format + TryHelp;
      if (option.formats.has(static_cast<Format>(f))) {
        EXPECT_EQ(err.str().find("does not apply"), std::string::npos) << err.str();
      } else {
        EXPECT_EQ(err.str(), refusal);
      }
    }
  }
}

// The usage names each option once in the synopsis and once in the lists,
// but for the version, which it leaves out, and the help, which has no line
// of its own.
TEST(Usage, NamesEachOptionOnce) {
  const std::string usage = usageText();
  const std::string synopsis = usage.substr(0, usage.find("\n\n"));
  for (const Option& option : optionTable) {
    const std::string name(option.name);
    SCOPED_TRACE(name);
    const std::regex word("(^|[ \\[])" + name + "([\\] ]|$)", std::regex::multiline);
    const auto inSynopsis =
        std::distance(std::sregex_iterator(synopsis.begin(), synopsis.end(), word), {});
    EXPECT_EQ(inSynopsis, name == "--version" ? 0 : 1);
    const std::regex listed("^  " + name + " ", std::regex::multiline);
    const auto inLists =
        std::distance(std::sregex_iterator(usage.begin(), usage.end(), listed), {});
    EXPECT_EQ(inLists, name == "--version" || name == "--help" ? 0 : 1);
  }
}

TEST(Usage, IsTheTextAsPublished) {
  const std::string text = publishedUsage();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(usageText(), text);
}

// Texts that speak of options spell each name from the table.
TEST(Usage, NamesInTextsAreTheOptions) {
  EXPECT_EQ(withNames("{word} is {bits} 16, { ... } stays"), "--word is --bits 16, { ... } stays");
  EXPECT_EQ(nameOf(&OptionValues::argCount), "--arg-count");
  EXPECT_EQ(usageText().find('{'), usageText().find("{ ... }")) << "no name left unspelled";
}

}  // namespace
}  // namespace rovenda::cli::test
