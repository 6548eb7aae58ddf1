#pragma once

#include <string>

#include "schema/main_schema.h"

namespace rovenda::cli {

// The line that tells a script's author where a run with a formula failure
// stopped: the number of the value (from 0), its X, and the place in the
// formula as typed, the failure's place in the text the engine was given
// mapped back through the substitution of X and K. For example
// "at value 3 (X = 4.71238898038469), formula 1:5".
std::string failureReport(MainSchema& schema);

}  // namespace rovenda::cli
