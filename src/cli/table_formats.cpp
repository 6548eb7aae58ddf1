#include "cli/table_formats.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "cli/identifiers.h"

namespace rovenda::cli {
namespace {

using table::TableFormat;

// The options that only some formats use; every other option of the table
// mode suits every format.
constexpr std::string_view formatOptions[] = {"--dec",      "--prefix", "--separator",
                                              "--per-line", "--name",   "--header"};

struct FormatRule {
  std::optional<TableFormat> format;  // none for the text table
  std::string_view name;
  std::vector<std::string_view> uses;  // which of formatOptions the format takes
};

const FormatRule& textRule() {
  static const FormatRule rule{
      std::nullopt, "text", {"--dec", "--prefix", "--separator", "--per-line"}};
  return rule;
}

const FormatRule* ruleNamed(std::string_view name) {
  static const FormatRule rules[] = {
      textRule(),
      {TableFormat::C, "c", {"--dec", "--per-line", "--name", "--header"}},
      {TableFormat::Mem, "mem", {}},
      {TableFormat::Vhdl, "vhdl", {"--dec", "--per-line", "--name"}},
      {TableFormat::Mif, "mif", {"--dec"}},
      {TableFormat::Coe, "coe", {"--dec"}},
      {TableFormat::Bin, "bin", {}},
  };
  for (const FormatRule& rule : rules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

bool contains(const auto& list, std::string_view item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

// An option of formatOptions given that the rule's format does not take, or
// none.
const std::string* unusedOption(const FormatRule& rule, const std::vector<std::string>& given) {
  for (const std::string& option : given) {
    if (contains(formatOptions, option) && !contains(rule.uses, option)) return &option;
  }
  return nullptr;
}

// Why the name cannot name the format's table; empty when the format names
// nothing or the name will do.
std::string nameProblem(const TableLayout& layout) {
  if (layout.text) return {};
  if (layout.table.format == TableFormat::C) return cNameProblem(layout.table.name);
  if (layout.table.format == TableFormat::Vhdl) return vhdlNameProblem(layout.table.name);
  return {};
}

}  // namespace

std::optional<TableLayout> chooseLayout(const std::map<std::string, std::string>& texts,
                                        const std::vector<std::string>& given,
                                        const table::CodeShape& shape, std::ostream& err) {
  const FormatRule* rule = &textRule();
  if (auto format = texts.find("--format"); format != texts.end()) {
    rule = ruleNamed(format->second);
    if (rule == nullptr) {
      err << "--format: no format \"" << format->second
          << "\"; there are text, c, mem, vhdl, mif, coe and bin\n";
      return std::nullopt;
    }
  }
  if (const std::string* option = unusedOption(*rule, given)) {
    err << *option << " does not apply to --format " << rule->name << "\n";
    return std::nullopt;
  }
  TableLayout layout;
  layout.text = rule->format == std::nullopt;
  if (rule->format) layout.table.format = *rule->format;
  if (auto name = texts.find("--name"); name != texts.end()) layout.table.name = name->second;
  if (const std::string problem = nameProblem(layout); !problem.empty()) {
    err << "--name: \"" << layout.table.name << "\" " << problem << "\n";
    return std::nullopt;
  }
  layout.table.header = contains(given, "--header");
  layout.table.bits = shape.bits;
  layout.table.isSigned = shape.isSigned;
  layout.table.dec = contains(given, "--dec");
  if (rule->format == TableFormat::Vhdl && layout.table.dec && !shape.isSigned && shape.bits > 31) {
    err << "--format vhdl --dec: unsigned codes of 32 bits are beyond VHDL's integer; leave out "
           "--dec\n";
    return std::nullopt;
  }
  return layout;
}

}  // namespace rovenda::cli
