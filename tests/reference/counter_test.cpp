/*
 * Checks the counter element: NextPoint advances it by the step, ResetPoint returns it to the
 * lowest value, and data point 0 reads it as an integer. The constructor takes the lowest value,
 * the highest value, the step and the start, in that order. Each expected value below is worked
 * out from those four numbers.
 */
#include "support/reference/counter.h"

#include <gtest/gtest.h>

#include <climits>

namespace rovenda {
namespace {

// Each advance is one NextPoint input carrying an empty Value.
void step(Counter& counter, int times) {
  for (int i = 0; i < times; ++i) counter.input(Counter::NextPoint, Value{});
}

TEST(Counter, LineCounterCountsToAHundredThenWrapsToOne) {
  Counter counter(1, 100, 1, 1);
  EXPECT_EQ(counter.data(0, Value{}).integer, 1);
  // 99 steps of 1 from 1 land exactly on 100, which is kept; the next step passes it and wraps to
  // 1.
  step(counter, 99);
  EXPECT_EQ(counter.value(), 100);
  step(counter, 1);
  EXPECT_EQ(counter.value(), 1);
  step(counter, 1);
  EXPECT_EQ(counter.value(), 2);
}

TEST(Counter, DataPointGivesTheValueAsAnInteger) {
  Counter counter(1, 100, 1, 7);
  const Value read = counter.data(0, Value{});
  EXPECT_EQ(read.type, ValueType::Integer);
  EXPECT_EQ(read.integer, 7);
}

TEST(Counter, ResetGoesBackToTheLowestValue) {
  Counter counter(1, 100, 1, 1);
  step(counter, 41);
  counter.input(Counter::ResetPoint, Value{});
  EXPECT_EQ(counter.value(), 1);
}

TEST(Counter, WrapsAtEitherEnd) {
  struct Case {
    int lowest, highest, step, start, steps, expected;
  };
  // For example, 98 + 3 = 101 is past 100, so the counter goes to 1, not 4. In the third case, 2 -
  // 4 = -2 is below 0, so it goes to 10. In the fourth, INT_MAX + INT_MAX would overflow int, yet
  // the result must be INT_MIN.
  const Case cases[] = {
      {1, 100, 3, 98, 1, 1},    // past the top: back to the lowest, not to the overshoot
      {1, 100, 3, 97, 1, 100},  // exactly the top
      {0, 10, -4, 2, 1, 10},    // downwards past the bottom: to the highest
      {INT_MIN, INT_MAX, INT_MAX, INT_MAX, 1, INT_MIN},  // no overflow near the limits
      {INT_MIN, INT_MAX, INT_MIN, INT_MIN, 1, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.step));
    Counter counter(c.lowest, c.highest, c.step, c.start);
    step(counter, c.steps);
    EXPECT_EQ(counter.value(), c.expected);
  }
}

}  // namespace
}  // namespace rovenda
