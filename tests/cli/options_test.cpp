#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/usage.h"

namespace rovenda::cli::test {
namespace {

std::string usageText() {
  std::ostringstream usage;
  printUsage(usage);
  return usage.str();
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
  std::ifstream stored(std::string(ROVENDA_CLI_FIXTURES) + "/usage.txt", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(stored), {}};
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
