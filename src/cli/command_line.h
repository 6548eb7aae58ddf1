#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "table/output.h"

namespace rovenda::cli {

// Whether an option takes the argument after it as its value, whatever that
// looks like ("--prefix --eval" sets the prefix to "--eval").
bool takesValue(std::string_view option);

// What a command line asks for, read option by option, values skipped:
// --eval makes a formula, else --check checks a file, else --version or
// --help print, else a table.
enum class Mode { Table, Eval, Check, Version, Help };
Mode modeOf(const std::vector<std::string>& args);

// Says what is wrong with the options in one line, and where to look:
// returns 2, the exit status of a usage error.
int usageError(std::ostream& err, const std::string& problem);

// A mode's exit status, or 1, said on `err`, when standard output lost some
// of what it was given (a closed pipe, a full disk, a closed descriptor).
int withStandardOutput(int exitCode, table::StreamOutput& standardOutput, std::ostream& err);

}  // namespace rovenda::cli
