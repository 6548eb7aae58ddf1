/*
 * Checks that ChannelToIndex, built for 2 channels, sends only the number of the input channel as
 * an integer, whatever value arrived; channels 2 and -1 lie outside 0..1 and send nothing.
 */
#include "elements/kit/channel_to_index.h"

#include <gtest/gtest.h>

#include "recorder.h"

namespace rovenda {
namespace {

TEST(ChannelToIndex, SendsTheNumberOfTheCalledChannel) {
  ChannelToIndex selector(2);
  test::Recorder sink;
  selector.onIndex.connect(sink, 0);

  selector.input(1, Value::ofString("ignored"));
  selector.input(0, Value::ofString("ignored"));
  selector.input(2, Value{});   // no such channel
  selector.input(-1, Value{});  // no such channel

  ASSERT_EQ(sink.calls.size(), 2u);
  EXPECT_EQ(sink.calls[0].value.type, ValueType::Integer);
  EXPECT_EQ(sink.calls[0].value.integer, 1);
  EXPECT_EQ(sink.calls[1].value.integer, 0);
}

}  // namespace
}  // namespace rovenda
