#pragma once

#include <string_view>

#include "engine/formula_host.h"
#include "engine/parser.h"

namespace rovenda {

// Scans and evaluates a formula in one recursive-descent pass. `formula` is
// the Windows-1251 text with kEndMarker behind it (std::invalid_argument if
// the marker is missing). Gives the value, or throws FormulaError with its
// kind, the index of the token current when it arose and the index where
// the failing operation's text begins. A text longer than
// kMaxFormulaLength is a Syntax failure at index 0; any other exception
// during the evaluation becomes a Calculation failure.
//
// The reference for compiled programs (engine/program.h), which must give
// the same outcome for every text and host; the product compiles only.
double evaluate(std::string_view formula, FormulaHost& host);

}  // namespace rovenda
