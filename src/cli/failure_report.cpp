#include "cli/failure_report.h"

#include <cstdio>

#include "elements/format_str.h"
#include "elements/memory.h"
#include "elements/replace.h"
#include "engine/cp1251.h"
#include "engine/evaluator.h"
#include "engine/text_place.h"

namespace rovenda::cli {
namespace {

// The X expression of `point`, K written into it, as the formula group
// makes it: the same mask through the same formatter, the same replacement.
std::string xExpression(MainSchema& schema, std::int32_t point) {
  SourceDataGroup& source = schema.sourceData();
  FormatStr formatter(4, FormulaGroup::XExpressionMask);
  formatter.argument(1).connect(source.firstXEdit, 0);
  formatter.argument(2).connect(source.lastXEdit, 0);
  formatter.argument(3).connect(source.countEdit, 0);
  Memory made{Value{}};
  formatter.onResult.connect(made, 0);
  formatter.input(0, Value::ofInteger(point));
  std::string withK;
  replaceEvery(withK, made.data(0, emptyRequest).string, "K", source.kEdit.text());
  return withK;
}

std::string valueOf(const std::string& expression) {
  StandaloneHost host;
  try {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", evaluate(utf8ToCp1251(expression) + kEndMarker, host));
    return text;
  } catch (const FormulaError&) {
    return "?";
  }
}

// The index, among the characters of `formula` as typed, of the one whose
// substitution holds character `offset` of the engine's text: each X stands
// for the X expression, each K for the K text, every other character for
// itself. Past the end: the end of the formula.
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

std::string failureReport(MainSchema& schema) {
  const std::int32_t point = schema.formula().pointLoop.counter();
  const std::string xText = xExpression(schema, point);
  const std::string formula = schema.formula().formulaEdit.text();
  const int index = typedIndex(formula, xText, schema.sourceData().kEdit.text(),
                               schema.formula().engine.failureOffset());
  return "at value " + std::to_string(point) + " (X = " + valueOf(xText) + "), formula " +
         lineColumnOf(utf8ToCp1251(formula), index);
}

}  // namespace rovenda::cli
