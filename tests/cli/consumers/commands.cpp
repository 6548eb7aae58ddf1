/*
 * Runs shell command lines for the consumer tests and captures their output and exit code;
 * requireTool probes the shell for a tool and, when it is absent, records a test failure so the
 * caller can return early.
 */
#include "cli/consumers/commands.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace rovenda::cli::test {

CommandResult runCommand(const std::string& commandLine) {
  CommandResult result;
  // Appending 2>&1 folds the command's error output into the captured text.
  FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 65536> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    result.output.append(buffer.data(), n);
  }
  const int status = ::pclose(pipe);
  // A command ended by a signal rather than an exit reports -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool requireTool(const std::string& tool) {
  if (runCommand("command -v " + tool).status == 0) return true;
  ADD_FAILURE() << tool << " is not installed; ./scripts/install-deps.sh --tests installs it";
  return false;
}

}  // namespace rovenda::cli::test
