/*
 * Checks SendValue: any input makes it fire onSend with its own value or, when source is linked,
 * whatever source reads at that moment. The incoming value is dropped.
 */
#include "support/reference/send_value.h"

#include <gtest/gtest.h>

#include "reference/recorder.h"
#include "support/reference/memory.h"

namespace rovenda {
namespace {

using test::Recorder;

TEST(SendValue, SendsItsOwnValueAndIgnoresTheIncomingOne) {
  SendValue sender;
  Recorder sink;
  sender.onSend.connect(sink, 0);

  sender.input(0, Value::ofString("incoming"));
  // Before this the value is still default, so the first send is empty.
  sender.value = Value::ofInteger(3);
  sender.input(0, Value::ofString("incoming"));

  ASSERT_EQ(sink.calls.size(), 2u);
  EXPECT_TRUE(sink.calls[0].value.isEmpty());
  EXPECT_EQ(sink.calls[1].value.integer, 3);
}

TEST(SendValue, LinkedSourceIsReadAtTheMomentOfSending) {
  SendValue sender;
  Memory source(Value::ofString("first"));
  Recorder sink;
  sender.value = Value::ofString("own");
  sender.source.connect(source, 0);
  sender.onSend.connect(sink, 0);

  sender.input(0, Value{});
  // Changing the memory between sends changes the second send, so nothing is cached.
  source.input(0, Value::ofString("second"));
  sender.input(0, Value{});

  EXPECT_EQ(sink.texts(), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace rovenda
