#pragma once

// Shell commands of the consumers' tests: the real tools that read the files.

#include <string>

namespace rovenda::cli::test {

// The exit status of a shell command line and what it printed on standard
// output and standard error.
struct CommandResult {
  int status = -1;
  std::string output;
};
CommandResult runCommand(const std::string& commandLine);

// Whether `tool` is on the PATH; the test fails, naming the script that
// installs it, when it is not.
bool requireTool(const std::string& tool);

}  // namespace rovenda::cli::test
