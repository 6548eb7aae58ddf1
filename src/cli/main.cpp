#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/eval_mode.h"
#include "cli/table_mode.h"
#include "cli/usage.h"
#include "cli/version.h"
#include "table/output.h"

// rovenda-table: the command-line twin. Each mode is chosen by its own option.
int main(int argc, char** argv) {
  // A reader that has gone away makes writing to standard output fail, and
  // the failure is reported, instead of the program dying unheard.
  std::signal(SIGPIPE, SIG_IGN);
  // A file-size limit makes a write fail with EFBIG, which is reported too.
  std::signal(SIGXFSZ, SIG_IGN);
  rovenda::table::removeUnfinishedFilesOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto given = [&args](const char* option) {
    return std::find(args.begin(), args.end(), option) != args.end();
  };
  if (given("--eval")) return rovenda::cli::runEvalMode(args, std::cin, std::cout, std::cerr);
  if (given("--version")) {
    std::cout << "rovenda-table " << rovenda::cli::Version << "\n";
    return 0;
  }
  if (given("--help")) {
    rovenda::cli::printUsage(std::cout);
    return 0;
  }
  return rovenda::cli::runTableMode(args, std::cout, std::cerr);
}
