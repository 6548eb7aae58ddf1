/*
 * Tests a hub element that passes a value arriving on any input to each linked output in ascending
 * order. The whole chain behind one output ends before the next output is called. pointsOf reduces
 * a recorder's calls to the points they arrived on. The tests also check that later outputs get
 * the value as it arrived, even when its source changes meanwhile, and that out-of-range inputs
 * and unlinked outputs do nothing.
 */
#include "support/reference/hub.h"

#include <gtest/gtest.h>

#include "reference/recorder.h"
#include "support/reference/str_cat.h"

namespace rovenda {
namespace {

using test::Recorder;

// Only the order of arrival points matters here, not the values.
std::vector<int> pointsOf(const Recorder& recorder) {
  std::vector<int> points;
  for (const Recorder::Call& call : recorder.calls) points.push_back(call.point);
  return points;
}

TEST(Hub, AnyInputCallsEveryOutputInAscendingOrder) {
  Hub hub(2, 3);
  Recorder sink;
  for (int i = 0; i < 3; ++i) hub.output(i).connect(sink, i);

  hub.input(1, Value::ofString("a"));

  EXPECT_EQ(pointsOf(sink), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(sink.texts(), (std::vector<std::string>{"a", "a", "a"}));
}

TEST(Hub, ChainBehindAnOutputEndsBeforeTheNextOutput) {
  Hub hub(1, 2);
  Hub inner(1, 1);
  Recorder sink;
  hub.output(0).connect(inner, 0);
  // Point 10 marks delivery through the inner hub. Seeing it before point 1 shows that the chain
  // behind output 0 ends before output 1 is called.
  inner.output(0).connect(sink, 10);
  hub.output(1).connect(sink, 1);

  hub.input(0, Value::ofInteger(5));

  EXPECT_EQ(pointsOf(sink), (std::vector<int>{10, 1}));
}

TEST(Hub, LaterOutputsGetTheValueAsItArrivedEvenWhenItsOwnerChangesMeanwhile) {
  // The line buffer of a table fires its own text; the chain behind the
  // first output empties the buffer before the second output is called.
  StrCat buffer;
  Hub hub(1, 2);
  Recorder first;
  Recorder second;
  buffer.onResult.connect(hub, 0);
  hub.output(0).connect(first, 0);
  hub.output(1).connect(second, 0);
  first.reaction = [&](int, const Value&) { buffer.input(StrCat::ClearPoint, Value{}); };

  buffer.input(StrCat::AppendPoint, Value::ofString("&80, "));

  ASSERT_EQ(second.calls.size(), 1u);
  EXPECT_EQ(second.calls[0].value.string, "&80, ");
  EXPECT_EQ(buffer.result(), "");
}

TEST(Hub, InputsBeyondItsCountAndUnlinkedOutputsDoNothing) {
  Hub hub(2, 3);
  Recorder sink;
  hub.output(2).connect(sink, 2);

  // With two inputs, index 2 is one past the last and -1 is below the first, so neither reaches
  // any output.
  hub.input(2, Value::ofInteger(1));
  hub.input(-1, Value::ofInteger(1));
  EXPECT_TRUE(sink.calls.empty());

  hub.input(0, Value::ofInteger(1));
  EXPECT_EQ(pointsOf(sink), (std::vector<int>{2}));
}

}  // namespace
}  // namespace rovenda
