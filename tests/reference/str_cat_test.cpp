/*
 * Checks StrCat, a text buffer. Each value at AppendPoint adds its text and fires the whole text,
 * ClearPoint empties it without firing, and data at point 0 returns the text as a String value.
 */
#include "support/reference/str_cat.h"

#include <gtest/gtest.h>

#include "reference/recorder.h"

namespace rovenda {
namespace {

TEST(StrCat, AppendsEachValueAndFiresTheWholeText) {
  StrCat buffer;
  test::Recorder sink;
  buffer.onResult.connect(sink, 0);

  buffer.input(StrCat::AppendPoint, Value::ofString("&80, "));
  buffer.input(StrCat::AppendPoint, Value::ofInteger(-12));
  // An empty value appends nothing but still fires, repeating the text.
  buffer.input(StrCat::AppendPoint, Value{});

  EXPECT_EQ(sink.texts(), (std::vector<std::string>{"&80, ", "&80, -12", "&80, -12"}));
  const Value read = buffer.data(0, Value{});
  EXPECT_EQ(read.type, ValueType::String);
  EXPECT_EQ(read.string, "&80, -12");
}

TEST(StrCat, ClearEmptiesTheTextWithoutFiring) {
  StrCat buffer;
  test::Recorder sink;
  buffer.onResult.connect(sink, 0);
  buffer.input(StrCat::AppendPoint, Value::ofString("old"));

  // The value sent here is ignored, and the one fire so far comes from the first append.
  buffer.input(StrCat::ClearPoint, Value::ofString("ignored"));
  EXPECT_EQ(sink.calls.size(), 1u);
  const Value read = buffer.data(0, Value{});
  EXPECT_EQ(read.type, ValueType::String);
  EXPECT_EQ(read.string, "");

  buffer.input(StrCat::AppendPoint, Value::ofString("new"));
  EXPECT_EQ(buffer.data(0, Value{}).string, "new");
}

TEST(StrCat, DataReadIsACopyThatLaterAppendsDoNotChange) {
  StrCat buffer;
  buffer.input(StrCat::AppendPoint, Value::ofString("a"));
  // read holds its own copy, so the later append leaves it as "a".
  const Value read = buffer.data(0, Value{});
  buffer.input(StrCat::AppendPoint, Value::ofString("b"));
  EXPECT_EQ(read.string, "a");
}

}  // namespace
}  // namespace rovenda
