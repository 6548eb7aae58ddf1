#include "cli/command_line.h"

#include <algorithm>
#include <type_traits>

namespace rovenda::cli {
namespace {

// Sets what the option sets from the argument after it, if it takes one.
void setFrom(const Option& option, const std::string* value, OptionValues& values) {
  std::visit(
      [&](auto member) {
        auto& target = values.*member;
        using Target = std::remove_reference_t<decltype(target)>;
        if constexpr (std::is_same_v<Target, bool>) {
          target = true;
        } else if constexpr (std::is_same_v<Target, std::vector<std::string>>) {
          target.push_back(*value);
        } else {
          target = *value;
        }
      },
      option.sets);
  values.given.push_back({&option, value != nullptr ? *value : std::string()});
}

bool isGiven(const Option& option, const OptionValues& values) {
  return std::any_of(values.given.begin(), values.given.end(),
                     [&](const OptionValues::Given& given) { return given.option == &option; });
}

}  // namespace

Mode modeOf(const std::vector<std::string>& args) {
  SetOf<Mode> chosen{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Option* option = findOption(args[i]);
    if (option == nullptr) continue;
    if (option->selects) chosen.add(*option->selects);
    if (option->takesValue()) ++i;
  }
  for (const Mode mode : {Mode::Eval, Mode::Check, Mode::Version, Mode::Help, Mode::Manifest}) {
    if (chosen.has(mode)) return mode;
  }
  return Mode::Table;
}

OptionsRead readOptions(const std::vector<std::string>& args, Mode mode) {
  OptionsRead read;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Option* option = findOption(args[i]);
    using Problem = OptionsRead::Problem;
    if (option == nullptr || !option->modes.has(mode)) {
      read.problem = Problem::Unknown;
    } else if (option->takesValue() && i + 1 == args.size()) {
      read.problem = Problem::NoValue;
    } else if (option->selects == mode && isGiven(*option, read.values)) {
      read.problem = Problem::GivenTwice;
    }
    if (read.problem != Problem::None) {
      read.option = args[i];
      return read;
    }
    setFrom(*option, option->takesValue() ? &args[++i] : nullptr, read.values);
  }
  return read;
}

int withStandardOutput(int exitCode, table::StreamOutput& standardOutput, std::ostream& err) {
  const std::string reason = standardOutput.finish();
  if (reason.empty()) return exitCode;
  err << "cannot write standard output: " << reason << "\n";
  return 1;
}

int usageError(std::ostream& err, const std::string& problem) {
  err << problem << withNames("\ntry 'rovenda-table {help}'\n");
  return 2;
}

}  // namespace rovenda::cli
