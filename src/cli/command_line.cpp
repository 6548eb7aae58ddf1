#include "cli/command_line.h"

#include <algorithm>
#include <iterator>

namespace rovenda::cli {

bool takesValue(std::string_view option) {
  static constexpr std::string_view withValue[] = {
      "--formula",  "--first-x", "--last-x",   "--count", "--k",      "--prefix", "--separator",
      "--per-line", "--output",  "--format",   "--name",  "--eval",   "--arg",    "--arg-count",
      "--bits",     "--round",   "--overflow", "--frac",  "--report", "--check"};
  return std::find(std::begin(withValue), std::end(withValue), option) != std::end(withValue);
}

Mode modeOf(const std::vector<std::string>& args) {
  bool version = false;
  bool help = false;
  bool check = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--eval") return Mode::Eval;
    check = check || args[i] == "--check";
    version = version || args[i] == "--version";
    help = help || args[i] == "--help";
    if (takesValue(args[i])) ++i;
  }
  if (check) return Mode::Check;
  if (version) return Mode::Version;
  return help ? Mode::Help : Mode::Table;
}

int withStandardOutput(int exitCode, table::StreamOutput& standardOutput, std::ostream& err) {
  const std::string reason = standardOutput.finish();
  if (reason.empty()) return exitCode;
  err << "cannot write standard output: " << reason << "\n";
  return 1;
}

int usageError(std::ostream& err, const std::string& problem) {
  err << problem << "\ntry 'rovenda-table --help'\n";
  return 2;
}

}  // namespace rovenda::cli
