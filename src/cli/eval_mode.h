#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rovenda::cli {

// The formula mode of rovenda-table: evaluates formulas with one formula
// element and prints each value, or "syntax error at L:C" / "calculation
// error at L:C".
// `args` are the program's arguments without the program name. Returns the
// exit status: 0 all evaluated, 1 a formula failed, 2 bad options.
int runEvalMode(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace rovenda::cli
