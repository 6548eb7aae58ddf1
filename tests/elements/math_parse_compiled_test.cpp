#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "element_support.h"

namespace rovenda::test {
namespace {

// What one calculation sent: the value, or the failure's kind and place.
std::string outcome(Harness& h) {
  std::string s;
  if (!h.computed.values.empty()) s = "value " + std::to_string(h.computed.values.back().real);
  if (!h.failed.values.empty()) {
    s = "failure " + std::to_string(h.failed.values.back().integer) + " at " + h.element.failurePlace();
  }
  h.computed.values.clear();
  h.failed.values.clear();
  return s;
}

// The first calculation of a text compiles it, the later ones run the
// program: all of them alike, arguments read as often and in the same order,
// until a new text replaces the program.
TEST(MathParseProgram, EveryCalculationOfATextGivesTheSameOutcome) {
  for (const char* formula : {"%2 - %1 + %2", "%1 / (%2 - 20)", "(%1 > 15) * %1 + 1+", "ln(%1 - 10) * %0"}) {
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

Value samples(const std::string& atZero, const std::string& atOne) {
  return Value::list({Value::ofString(atZero), Value::ofString(atOne)});
}

std::string textAt(std::string shape, int point) {
  for (std::size_t at = shape.find('#'); at != std::string::npos; at = shape.find('#', at)) {
    shape.replace(at, 1, std::to_string(point));
  }
  return shape;
}

bool ready(const MathParse& element) { return element.pointFormulaReady(); }

// A formula made for every point, calculated from its point formula or
// from its text, gives the same values and the same failures at the same
// places, also where the text for the point has grown by the point's digits
// and on its second line; "%0" carries over alike.
TEST(MathParsePointFormula, GivesAtEachPointWhatTheTextOfThatPointGives) {
  const std::vector<std::string> shapes = {
      "128*sin(((1-(#)/(256))*(0)+((#)/(256))*(2*pi))) + 128",
      "%0 + (#)",
      "1/((#) - 10) + (#)",
      "(#)\r\n+ ln(12 - (#)) * (#)",
      "2*(#)+",
  };
  for (const std::string& shape : shapes) {
    SCOPED_TRACE(shape);
    Harness fast(settingsFor(""));
    Harness text(settingsFor(""));
    fast.element.setPointSamples(samples(textAt(shape, 0), textAt(shape, 1)));
    ASSERT_TRUE(ready(fast.element));
    for (const int point : {0, 1, 2, 9, 10, 11, 12, 13, 100, 255}) {
      fast.element.calculateAt(Value::ofInteger(point));
      text.setFormula(textAt(shape, point).c_str());
      text.calculate(Value::ofString(textAt(shape, point)));
      EXPECT_EQ(outcome(fast), outcome(text)) << "point " << point;
      EXPECT_EQ(fast.element.result(), text.element.result());
    }
    // The text of the last point is the formula text, as SetFormula would
    // have left it.
    fast.calculate();
    text.calculate();
    EXPECT_EQ(outcome(fast), outcome(text));
  }
}

TEST(MathParsePointFormula, IsRefusedUnlessThePointStandsAloneInBrackets) {
  const struct {
    const char* atZero;
    const char* atOne;
    int argCount;
    bool ready;
  } cases[] = {
      {"(0)*2", "(1)*2", 0, true},  {"2*3", "2*3", 0, true},   {"0*2", "1*2", 0, false},
      {"(10)", "(11)", 0, false},  {"(0)*2", "(1)*2", 2, false},
  };
  for (const auto& c : cases) {
    Harness h(settingsFor("", c.argCount));
    Sink passedOn;
    h.element.uncalculatedPoint.connect(passedOn, 0);
    h.element.setPointSamples(samples(c.atZero, c.atOne));
    EXPECT_EQ(ready(h.element), c.ready) << c.atZero;
    h.element.calculateAt(Value::ofInteger(3));
    h.element.calculateAt(Value::ofInteger(-1));
    EXPECT_EQ(h.computed.values.size(), c.ready ? 1u : 0u) << c.atZero;
    ASSERT_EQ(passedOn.values.size(), c.ready ? 1u : 2u) << "without a point formula the point goes on";
    EXPECT_EQ(passedOn.values.back().integer, -1);
  }
  Harness h(settingsFor(""));
  h.element.setPointSamples(samples("(0)", "(1)"));
  h.element.setPointSamples(Value::ofString("(0)"));
  EXPECT_FALSE(ready(h.element)) << "one text is not enough";
}

}  // namespace
}  // namespace rovenda::test
