#include "table/failure_place.h"

#include <cstdio>

#include "engine/cp1251.h"
#include "engine/formula_host.h"
#include "engine/program.h"
#include "engine/text_place.h"
#include "engine/token.h"
#include "table/substitution.h"

namespace rovenda::table {
namespace {

std::string valueOf(const std::string& expression) {
  StandaloneHost host;
  try {
    const std::string text = utf8ToCp1251(expression) + kEndMarker;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", run(compile(text, host), host));
    return digits;
  } catch (const FormulaError&) {
    return "?";
  }
}

int typedIndex(const std::string& formula, const std::string& xText, const std::string& kText,
               int offset) {
  const auto xLength = static_cast<int>(utf8ToCp1251(xText).size());
  const auto kLength = static_cast<int>(utf8ToCp1251(kText).size());
  int index = 0;
  int at = 0;
  for (std::size_t i = 0; i < formula.size(); i += utf8CharacterLength(formula, i), ++index) {
    at += formula[i] == 'X' ? xLength : formula[i] == 'K' ? kLength : 1;
    if (offset < at) return index;
  }
  return index;
}

}  // namespace

FailurePlace placeOf(const Fields& fields, const FormulaFailure& failure) {
  // The X expression as it stands in the engine's text: K is written into
  // it too.
  std::string xText;
  replaceEvery(xText, xExpression(fields, std::to_string(failure.point)), "K", fields.k);
  const int index = typedIndex(fields.formula, xText, fields.k, failure.offset);
  return {index, lineColumnOf(utf8ToCp1251(fields.formula), index), valueOf(xText)};
}

}  // namespace rovenda::table
