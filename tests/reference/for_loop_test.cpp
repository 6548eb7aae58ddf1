/*
 * Tests a loop element that, when its start point fires, reads its end once through its end link
 * and then fires its iteration output with each integer from zero up to, but not including, that
 * end. The Loop fixture links a memory as the end source and a recorder as the body. run() starts
 * the loop and returns the integers the recorder saw. Other tests cover an unlinked end, a stop
 * sent from inside an iteration, a new start clearing an earlier stop, and the end being read only
 * at the start.
 */
#include "support/reference/for_loop.h"

#include <gtest/gtest.h>

#include "reference/recorder.h"
#include "support/reference/memory.h"

namespace rovenda {
namespace {

using test::Recorder;

struct Loop {
  ForLoop loop;
  Memory end;
  Recorder body;

  explicit Loop(Value endValue) : end(std::move(endValue)) {
    loop.end.connect(end, 0);
    loop.onIteration.connect(body, 0);
  }

  std::vector<std::int32_t> run() {
    // Clearing first lets one fixture run several times, with each run reporting only its own
    // iterations.
    body.calls.clear();
    loop.input(ForLoop::StartPoint, Value{});
    std::vector<std::int32_t> seen;
    for (const Recorder::Call& call : body.calls) {
      EXPECT_EQ(call.value.type, ValueType::Integer);
      seen.push_back(call.value.integer);
    }
    return seen;
  }
};

TEST(ForLoop, CountsFromZeroUpToTheEndItReadsExcluded) {
  struct Case {
    Value end;
    int count;
  };
  // The end text is read as a leading integer. "2*128" stops at the star and gives 2, "256.9"
  // gives 256, and "+3" keeps its sign. " 256" gives 0, so a leading space is not skipped.
  // 4294967299 minus 2^32 is 3. 2147483649 minus 2^32 is -2147483647, which runs nothing.
  const Case cases[] = {
      {Value::ofString("5"), 5},          {Value::ofString("256.9"), 256},
      {Value::ofString("2*128"), 2},      {Value::ofString(" 256"), 0},
      {Value::ofString(""), 0},           {Value::ofString("abc"), 0},
      {Value::ofString("0"), 0},          {Value::ofString("-5"), 0},
      {Value::ofString("+3"), 3},         {Value::ofString("4294967299"), 3},  // wraps at 32 bits
      {Value::ofString("2147483649"), 0},  // wraps to a negative end
      {Value::ofInteger(4), 4},           {Value{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("end " + c.end.toText());
    Loop l(c.end);
    std::vector<std::int32_t> expected;
    for (int i = 0; i < c.count; ++i) expected.push_back(i);
    EXPECT_EQ(l.run(), expected);
  }
}

TEST(ForLoop, UnlinkedEndRunsNothing) {
  ForLoop loop;
  Recorder body;
  loop.onIteration.connect(body, 0);
  loop.input(ForLoop::StartPoint, Value{});
  EXPECT_TRUE(body.calls.empty());
}

TEST(ForLoop, StopDuringAnIterationEndsTheLoopAfterIt) {
  Loop l(Value::ofString("256"));
  // The stop arrives while iteration 3 is still running, so 3 is recorded and no iteration follows
  // it.
  l.body.reaction = [&](int, const Value& v) {
    if (v.integer == 3) l.loop.input(ForLoop::StopPoint, Value{});
  };
  EXPECT_EQ(l.run(), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST(ForLoop, ANewStartClearsAnEarlierStop) {
  Loop l(Value::ofString("3"));
  l.loop.input(ForLoop::StopPoint, Value{});
  EXPECT_EQ(l.run(), (std::vector<std::int32_t>{0, 1, 2}));

  // A stop sent in every iteration still lets iteration 0 finish. Removing the reaction shows that
  // the next start runs the full count again.
  l.body.reaction = [&](int, const Value&) { l.loop.input(ForLoop::StopPoint, Value{}); };
  EXPECT_EQ(l.run(), (std::vector<std::int32_t>{0}));
  l.body.reaction = nullptr;
  EXPECT_EQ(l.run(), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(ForLoop, EndIsReadOnceWhenTheLoopStarts) {
  Loop l(Value::ofString("3"));
  // Each iteration rewrites the end memory to 100, yet only three iterations run.
  l.body.reaction = [&](int, const Value&) { l.end.input(0, Value::ofString("100")); };
  EXPECT_EQ(l.run().size(), 3u);
}

}  // namespace
}  // namespace rovenda
