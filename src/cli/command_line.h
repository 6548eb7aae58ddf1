#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "table/options.h"
#include "table/output.h"

namespace rovenda::cli {

// The mode a command line asks for: the strongest that its options choose,
// read option by option with each one's value skipped.
Mode modeOf(const std::vector<std::string>& args);

// The options of a command line of `mode`, read in turn up to the first
// that the mode does not take, that lacks its value, or that chooses the
// mode a second time; the text after an option that takes a value is that
// value, whatever it looks like.
struct OptionsRead {
  enum class Problem { None, Unknown, NoValue, GivenTwice };
  OptionValues values;  // of the options before the problem
  Problem problem = Problem::None;
  std::string option;  // the argument the problem is with
};
OptionsRead readOptions(const std::vector<std::string>& args, Mode mode);

// Says what is wrong with the options in one line, and where to look:
// returns 2, the exit status of a usage error.
int usageError(std::ostream& err, const std::string& problem);

// A mode's exit status, or 1, said on `err`, when standard output lost some
// of what it was given (a closed pipe, a full disk, a closed descriptor).
int withStandardOutput(int exitCode, table::StreamOutput& standardOutput, std::ostream& err);

}  // namespace rovenda::cli
