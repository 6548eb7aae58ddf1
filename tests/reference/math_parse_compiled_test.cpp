#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference/element_support.h"

namespace rovenda::test {
namespace {

// What one calculation sent: the value, or the failure's kind and place.
std::string outcome(Harness& h) {
  std::string s;
  if (!h.computed.values.empty()) s = "value " + std::to_string(h.computed.values.back().real);
  if (!h.failed.values.empty()) {
    s = "failure " + std::to_string(h.failed.values.back().integer) + " at " +
        h.element.failurePlace();
  }
  h.computed.values.clear();
  h.failed.values.clear();
  return s;
}

// The first calculation of a text compiles it, the later ones run the
// program: all of them alike, arguments read as often and in the same order,
// until a new text replaces the program.
TEST(MathParseProgram, EveryCalculationOfATextGivesTheSameOutcome) {
  for (const char* formula :
       {"%2 - %1 + %2", "%1 / (%2 - 20)", "(%1 > 15) * %1 + 1+", "ln(%1 - 10) * %0"}) {
    SCOPED_TRACE(formula);
    Harness h(settingsFor(formula, 2));
    int reads = 0;
    Source second([&](const Value&) {
      ++reads;
      return Value::ofInteger(20);
    });
    h.element.argument(2).connect(second, 0);
    h.calculate(Value::ofInteger(10));
    const std::string first = outcome(h);
    const int firstReads = reads;
    for (int n = 0; n < 3; ++n) {
      h.calculate(Value::ofInteger(10));
      EXPECT_EQ(outcome(h), first) << "calculation " << n + 2;
      EXPECT_EQ(reads, firstReads * (n + 2));
    }
  }
}

TEST(MathParseProgram, ANewTextReplacesTheProgramAndTheSameTextKeepsIt) {
  Harness h(settingsFor("1+1"));
  h.calculate();
  h.calculate();
  EXPECT_EQ(outcome(h), "value 2.000000");
  h.setFormula("2*3");
  h.calculate();
  h.calculate();
  EXPECT_EQ(outcome(h), "value 6.000000");
  h.setFormula("2*3");
  h.calculate();
  EXPECT_EQ(outcome(h), "value 6.000000");
  h.setFormula("2*");
  h.calculate();
  h.calculate();
  EXPECT_EQ(outcome(h), "failure 0 at 1:3");
}

}  // namespace
}  // namespace rovenda::test
