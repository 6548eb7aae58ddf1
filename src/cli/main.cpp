#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/eval_mode.h"
#include "cli/manifest_mode.h"
#include "cli/table_mode.h"
#include "cli/usage.h"
#include "platform/platform.h"
#include "table/output.h"
#include "table/version.h"

namespace {

// Each mode is chosen by its own option.
int runMode(const std::vector<std::string>& args) {
  using rovenda::cli::Mode;
  const Mode mode = rovenda::cli::modeOf(args);
  if (mode == Mode::Eval) return rovenda::cli::runEvalMode(args, std::cin, std::cout, std::cerr);
  if (mode == Mode::Table) return rovenda::cli::runTableMode(args, std::cout, std::cerr);
  if (mode == Mode::Manifest) return rovenda::cli::runManifestMode(args, std::cout, std::cerr);
  if (mode == Mode::Check && rovenda::cli::checksManifest(args)) {
    return rovenda::cli::runManifestCheck(args, std::cout, std::cerr);
  }
  if (mode == Mode::Check) return rovenda::cli::runCheckMode(args, std::cerr);
  std::ostringstream text;
  if (mode == Mode::Version) {
    text << "rovenda-table " << rovenda::cli::Version << "\n";
  } else {
    rovenda::cli::printUsage(text);
  }
  rovenda::table::StreamOutput standardOutput(std::cout);
  standardOutput.write(text.str());
  return rovenda::cli::withStandardOutput(0, standardOutput, std::cerr);
}

}  // namespace

// rovenda-table: the command-line twin.
int main(int argc, char** argv) {
  // Before anything is opened: a closed standard descriptor must not become
  // the number of the table's file.
  rovenda::platform::occupyClosedStandardDescriptors();
  // A reader that has gone away, or a file-size limit, makes a write fail,
  // and the failure is reported, instead of the program dying unheard.
  rovenda::platform::reportFailedWritesInsteadOfEnding();
  // Tables are bytes: the same on every system.
  rovenda::platform::useBinaryStandardStreams();
  rovenda::table::removeUnfinishedFilesOnSignals();
  try {
    return runMode(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    // Unwound: a table being written is dropped and its old file kept.
    std::cerr << "out of memory\n";
    return 1;
  }
}
