/*
 * Tests a branching element that, when a value arrives, reads its two operands as integers through
 * its first and second links. It compares them with the test chosen at construction and passes the
 * value on unchanged to its true or false output. The Branching fixture links memories as the
 * operand sources and one recorder on both outputs, telling the outputs apart by point. Tests
 * cover reading text as integers, a fixed second operand, fresh reads for each value, and an
 * unlinked operand.
 */
#include "support/reference/if_else.h"

#include <gtest/gtest.h>

#include "reference/recorder.h"
#include "support/reference/memory.h"

namespace rovenda {
namespace {

using test::Recorder;

// These are the points the sink is connected on, so the recorded point shows which output fired.
constexpr int TruePoint = 1;
constexpr int FalsePoint = 0;

struct Branching {
  IfElse element;
  Memory firstSource;
  Memory secondSource;
  Recorder sink;

  Branching(IfElse::Test test, Value first, Value second)
      : element(test), firstSource(std::move(first)), secondSource(std::move(second)) {
    element.first.connect(firstSource, 0);
    element.second.connect(secondSource, 0);
    element.onTrue.connect(sink, TruePoint);
    element.onFalse.connect(sink, FalsePoint);
  }

  // The branch taken, after checking that the value went on unchanged.
  int decide() {
    element.input(0, Value::ofString("passed"));
    EXPECT_EQ(sink.calls.size(), 1u);
    // -1 matches neither point, so a wrong number of calls fails the test instead of indexing
    // calls[0] when it is empty.
    if (sink.calls.size() != 1u) return -1;
    EXPECT_EQ(sink.calls[0].value.string, "passed");
    return sink.calls[0].point;
  }
};

TEST(IfElse, ComparesTheIntegersReadWhenTheValueArrives) {
  using T = IfElse::Test;
  struct Case {
    T test;
    Value first;
    Value second;
    bool holds;
  };
  // Text operands are read as leading integers: "12abc" gives 12 and is less than 13, and "1"
  // equals the integer 1. "$10" and an empty value both read as 0, so 1 is not less than them.
  const Case cases[] = {
      {T::Equal, Value::ofInteger(1), Value::ofInteger(1), true},
      {T::Equal, Value::ofInteger(0), Value::ofInteger(1), false},
      {T::Equal, Value::ofString("1"), Value::ofInteger(1), true},
      {T::NotEqual, Value::ofInteger(1), Value::ofInteger(1), false},
      {T::NotEqual, Value::ofInteger(0), Value::ofInteger(1), true},
      {T::Less, Value::ofInteger(15), Value::ofInteger(16), true},
      {T::Less, Value::ofInteger(16), Value::ofInteger(16), false},
      {T::Less, Value::ofInteger(-3), Value::ofInteger(-2), true},
      {T::Less, Value::ofInteger(1), Value::ofString("$10"), false},  // "$10" reads as 0
      {T::Less, Value::ofInteger(1), Value{}, false},                 // empty reads as 0
      {T::Less, Value::ofString("12abc"), Value::ofString("13"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.toText() + " vs " + c.second.toText());
    Branching b(c.test, c.first, c.second);
    EXPECT_EQ(b.decide(), c.holds ? TruePoint : FalsePoint);
  }
}

TEST(IfElse, SecondConstantIsUsedInsteadOfTheSecondInput) {
  Branching b(IfElse::Test::NotEqual, Value::ofInteger(1), Value::ofInteger(0));
  // The second source holds 0, so without the constant 1 != 0 would hold. Taking the false branch
  // shows that the constant 1 replaced it.
  b.element.setSecondConstant(1);
  EXPECT_EQ(b.decide(), FalsePoint);
}

TEST(IfElse, OperandsAreReadAfreshForEveryValue) {
  Branching b(IfElse::Test::Less, Value::ofInteger(1), Value::ofInteger(2));
  EXPECT_EQ(b.decide(), TruePoint);
  b.firstSource.input(0, Value::ofInteger(2));
  // decide() expects exactly one recorded call, so the first call must be dropped before deciding
  // again.
  b.sink.calls.clear();
  EXPECT_EQ(b.decide(), FalsePoint);
}

TEST(IfElse, UnlinkedOperandReadsAsZero) {
  IfElse element(IfElse::Test::Equal);
  // The first operand has no link. The equal test holding against the constant 0 shows that the
  // unlinked operand reads as 0.
  element.setSecondConstant(0);
  Recorder sink;
  element.onTrue.connect(sink, TruePoint);
  element.input(0, Value{});
  EXPECT_EQ(sink.calls.size(), 1u);
}

}  // namespace
}  // namespace rovenda
