#include "table/failure_place.h"

#include <cstdio>

#include "engine/cp1251.h"
#include "engine/formula_host.h"
#include "engine/parser.h"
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

// "32,766".
std::string withThousands(std::size_t number) {
  std::string digits = std::to_string(number);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

// How deep the brackets stand at `offset` of the engine's text, the one
// there included.
int depthAt(std::string_view text, int offset) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size() && i <= static_cast<std::size_t>(offset); ++i) {
    if (text[i] == '(' || text[i] == '[') ++depth;
    if (text[i] == ')' || text[i] == ']') --depth;
  }
  return depth;
}

std::string limitOf(const Fields& fields, const FormulaFailure& failure) {
  const std::string text = utf8ToCp1251(pointText(fields, std::to_string(failure.point)));
  if (text.size() > static_cast<std::size_t>(kMaxFormulaLength)) {
    return "formula too long: " + withThousands(text.size()) +
           " characters once X and K are inserted, at most " + withThousands(kMaxFormulaLength);
  }
  if (failure.kind == ErrorKind::Calculation && depthAt(text, failure.offset) > kMaxNesting) {
    return "brackets nest too deep: at most " + std::to_string(kMaxNesting) +
           " levels once X and K are inserted";
  }
  return {};
}

}  // namespace

FailurePlace placeOf(const Fields& fields, const FormulaFailure& failure) {
  // The X expression as it stands in the engine's text: K is written into
  // it too.
  std::string xText;
  replaceEvery(xText, xExpression(fields, std::to_string(failure.point)), "K", fields.k);
  const int index = typedIndex(fields.formula, xText, fields.k, failure.offset);
  return {index, lineColumnOf(utf8ToCp1251(fields.formula), index), valueOf(xText),
          limitOf(fields, failure)};
}

}  // namespace rovenda::table
