/*
 * Tests what a formula element sends after a calculation. It sends a real unchanged, or an integer
 * taken from the rounded result. It also covers degree angles, the previous result used as %0
 * starting from a default, and failures. A failure goes to a linked failed output as its kind
 * alone. When that output is unlinked, a message box shows a fixed caption and a text ending in
 * the line:column place. Further tests cover how the place counts lines and characters, an
 * over-long text, and when a new formula text takes effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "reference/element_support.h"

namespace rovenda::test {
namespace {

using Kind = MathParse::ResultKind;

// These are the fixed message beginnings for syntax and calculation failures, and the place is
// appended to them.
const char* const kSyntaxText =
    "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в строке:позиции - ";
const char* const kCalculationText =
    "Ошибка вычисления в элементе MathParser\r\nОбнаружена в строке:позиции - ";

TEST(MathParseResult, IntegerResultsAreTheLow32BitsOfTheRoundedValue) {
  // Ties go to even: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2. 4294967301 is 2^32 + 5, so it
  // sends 5. 2^31 gives INT32_MIN, and 2^32 - 1 gives -1. 1e15 mod 2^32 is 2764472320, which as 32
  // bits is -1530494976.
  const struct {
    const char* formula;
    std::int32_t sent;
  } cases[] = {
      {"2.5", 2}, {"3.5", 4}, {"-2.5", -2},   {"4294967301", 5}, {"2^31", INT32_MIN},
      {"-1", -1}, {"0.5", 0}, {"-(2^63)", 0}, {"2^32 - 1", -1},  {"1e15+0.5", -1530494976},
  };
  for (const auto& c : cases) {
    Harness h(settingsFor(c.formula, 0, Kind::Integer));
    h.calculate();
    ASSERT_EQ(h.computed.values.size(), 1u) << c.formula;
    EXPECT_EQ(h.computed.values[0].type, ValueType::Integer) << c.formula;
    EXPECT_EQ(h.computed.values[0].integer, c.sent) << c.formula;
  }
}

TEST(MathParseResult, RealResultsAreSentUnchanged) {
  // 0.1*3 is the double just above 0.3 and is sent as is. errorKind() -1 and an empty place show
  // that no failure occurred.
  Harness h(settingsFor("0.1*3"));
  h.calculate();
  ASSERT_EQ(h.computed.values.size(), 1u);
  EXPECT_EQ(h.computed.values[0].type, ValueType::Real);
  EXPECT_EQ(h.computed.values[0].real, 0.30000000000000004);
  EXPECT_EQ(h.element.result(), 0.30000000000000004);
  EXPECT_EQ(h.element.errorKind(), -1);
  EXPECT_EQ(h.element.failurePlace(), "");
}

// An integer result needs a 64-bit value; beyond that range there is none to
// send, so the calculation fails at the end of the text.
TEST(MathParseResult, IntegerResultOutsideInt64IsACalculationFailure) {
  // The place is one past the last character, so "1e19" fails at 1:5, and result() then reads 0.
  for (const char* formula : {"1e19", "-1e19", "2^63"}) {
    Harness h(settingsFor(formula, 0, Kind::Integer));
    h.calculate();
    EXPECT_TRUE(h.computed.values.empty()) << formula;
    ASSERT_EQ(h.failed.values.size(), 1u) << formula;
    EXPECT_EQ(h.failed.values[0].integer, 1) << formula;
    EXPECT_EQ(h.element.failurePlace(), "1:" + std::to_string(std::string(formula).size() + 1));
    EXPECT_EQ(h.element.result(), 0.0) << formula;
  }
}

TEST(MathParseResult, AnglesInDegrees) {
  // sin(90) is 1 and arcsin(1) is 90, both in degrees, so the sum is 91.
  MathParse::Settings s = settingsFor("sin(90) + arcsin(1)");
  s.angleUnit = MathParse::AngleUnit::Degrees;
  Harness h(s);
  h.calculate();
  ASSERT_EQ(h.computed.values.size(), 1u);
  EXPECT_EQ(h.computed.values[0].real, 91.0);
}

TEST(MathParsePreviousResult, StartsAtTheDefaultAndRestartsThereAfterAFailure) {
  // With the default 10, the first two passes give 11 and 12. "1/0" fails and leaves 12. The next
  // pass starts again from 10, giving 11 and then 12.
  MathParse::Settings s = settingsFor("%0+1");
  s.defaultValue = 10;
  Harness h(s);
  EXPECT_EQ(h.element.result(), 10.0);
  h.calculate();
  h.calculate();
  h.setFormula("1/0");
  h.calculate();
  EXPECT_EQ(h.element.result(), 12.0);  // a failure keeps the result...
  h.setFormula("%0+1");
  h.calculate();  // ...but the next pass starts from the default
  h.calculate();
  ASSERT_EQ(h.computed.values.size(), 4u);
  EXPECT_EQ(h.computed.values[0].real, 11.0);
  EXPECT_EQ(h.computed.values[1].real, 12.0);
  EXPECT_EQ(h.computed.values[2].real, 11.0);
  EXPECT_EQ(h.computed.values[3].real, 12.0);
}

TEST(MathParseFailure, LinkedFailedGetsOnlyTheKind) {
  const struct {
    const char* formula;
    int kind;
  } cases[] = {{"1+", 0}, {"1/0", 1}, {"", 0}, {"%1", 0}, {"foo", 0}, {"sqrt(-1)", 1}};
  // An empty text, %1 with no arguments, and the unknown name foo are syntax failures (0). 1/0 and
  // sqrt(-1) are calculation failures (1). With failed linked, no box appears.
  for (const auto& c : cases) {
    Harness h(settingsFor(c.formula));
    h.calculate();
    EXPECT_TRUE(h.computed.values.empty()) << c.formula;
    ASSERT_EQ(h.failed.values.size(), 1u) << c.formula;
    EXPECT_EQ(h.failed.values[0].type, ValueType::Integer);
    EXPECT_EQ(h.failed.values[0].integer, c.kind) << c.formula;
    EXPECT_EQ(h.element.errorKind(), c.kind) << c.formula;
    EXPECT_TRUE(h.box.shown.empty()) << c.formula;
  }
}

TEST(MathParseFailure, UnlinkedFailedShowsTheMessageBoxWithThePlace) {
  const struct {
    const char* formula;
    std::string text;
  } cases[] = {
      {"1+", std::string(kSyntaxText) + "1:3"},
      {"1/0", std::string(kCalculationText) + "1:4"},
      {"(1+2", std::string(kSyntaxText) + "1:5"},
      {"1+2)", std::string(kSyntaxText) + "1:4"},
  };
  for (const auto& c : cases) {
    Harness h(settingsFor(c.formula), false);
    h.calculate();
    EXPECT_TRUE(h.computed.values.empty()) << c.formula;
    ASSERT_EQ(h.box.shown.size(), 1u) << c.formula;
    EXPECT_EQ(h.box.shown[0].caption, "String-Debug");
    EXPECT_EQ(h.box.shown[0].text, c.text) << c.formula;
  }
}

TEST(MathParseFailure, PlaceCountsLinesAtCarriageReturnsAndColumnsInCharacters) {
  const struct {
    const char* formula;
    const char* place;
  } cases[] = {
      {"1+\r\n2)", "2:2"},  // CR LF is one line break
      {"1+\n2)", "1:5"},    // a lone line feed is a column
      {"1+\r2)", "2:2"},    // a lone carriage return starts a line
      {"\t1)", "1:3"},      // a tab is one column
      {"1\r\n\r\n+\r\n)", "4:1"},
      {"1 Ё", "1:3"},  // one character, two UTF-8 bytes
      {"Ё1", "1:1"},
      {"ЁЁ", "1:1"},
      {"", "1:1"},
  };
  for (const auto& c : cases) {
    Harness h(settingsFor(c.formula));
    h.calculate();
    EXPECT_EQ(h.element.failurePlace(), c.place) << c.formula;
  }
}

TEST(MathParseFailure, TextLongerThanTheLimitFailsAtTheStart) {
  Harness h(settingsFor(""));
  // 40001 characters exceed the limit, so the text fails at 1:1 even though it is a valid number
  // followed by spaces.
  h.element.setFormula(Value::ofString("1" + std::string(40000, ' ')));
  h.calculate();
  ASSERT_EQ(h.failed.values.size(), 1u);
  EXPECT_EQ(h.failed.values[0].integer, 0);
  EXPECT_EQ(h.element.failurePlace(), "1:1");
}

TEST(MathParseFormula, SetFormulaTakesStringsOnly) {
  Harness h(settingsFor("1"));
  // Integer and real values sent to the set-formula point are ignored, so the first calculation
  // still uses "1".
  h.element.input(MathParse::SetFormulaPoint, Value::ofInteger(5));
  h.element.input(MathParse::SetFormulaPoint, Value::ofReal(5));
  h.element.input(MathParse::CalculatePoint, Value{});
  h.element.input(MathParse::SetFormulaPoint, Value::ofString("2+2"));
  h.element.input(MathParse::CalculatePoint, Value{});
  ASSERT_EQ(h.computed.values.size(), 2u);
  EXPECT_EQ(h.computed.values[0].real, 1.0);
  EXPECT_EQ(h.computed.values[1].real, 4.0);
}

// An element linked to an argument may set a new text in the middle of a
// calculation; the running pass keeps reading the text it started with.
TEST(MathParseFormula, ATextSetDuringACalculationTakesEffectAfterIt) {
  Harness h(settingsFor("%1 + 1", 1));
  // The new text is set during the first pass, which still gives 2 + 1 = 3. The second pass runs
  // it and gives 2*100 + 5 = 205.
  const std::string longer = "%1 * 100" + std::string(200, ' ') + "+ 5";
  Source source([&h, &longer](const Value&) {
    h.element.setFormula(Value::ofString(longer));
    return Value::ofInteger(2);
  });
  h.element.argument(1).connect(source, 0);
  h.calculate();
  h.calculate();
  ASSERT_EQ(h.computed.values.size(), 2u);
  EXPECT_EQ(h.computed.values[0].real, 3.0);
  EXPECT_EQ(h.computed.values[1].real, 205.0);
}

TEST(MathParseFormula, EmptyTextFailsAtTheStartEveryTime) {
  Harness h(settingsFor("1"));
  // An empty text fails at 1:1 on every calculation, not only on the first.
  h.setFormula("");
  h.calculate();
  h.calculate();
  ASSERT_EQ(h.failed.values.size(), 2u);
  EXPECT_EQ(h.failed.values[1].integer, 0);
  EXPECT_EQ(h.element.failurePlace(), "1:1");
}

}  // namespace
}  // namespace rovenda::test
