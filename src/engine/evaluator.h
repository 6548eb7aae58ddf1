#pragma once

#include <string_view>

#include "engine/formula_host.h"

namespace rovenda {

// Deepest nesting of brackets, indices and call arguments in one formula
// (256 brackets around a number are fine, 257 are not).
// Deeper formulas are Calculation failures, placed on the opening bracket
// that goes too deep; the limit keeps the recursive descent well inside a
// 1 MB stack.
constexpr int kMaxNesting = 256;

// Scans and evaluates a formula in one recursive-descent pass. `formula` is
// the Windows-1251 text with kEndMarker behind it (std::invalid_argument if
// the marker is missing). Gives the value, or throws FormulaError with its
// kind and the index of the token current when it arose. A text longer than
// kMaxFormulaLength is a Syntax failure at index 0; any other exception
// during the evaluation becomes a Calculation failure.
double evaluate(std::string_view formula, FormulaHost& host);

}  // namespace rovenda
