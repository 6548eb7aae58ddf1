/*
 * Checks StrPad, built with a pad character and a target length; it fires on onText the incoming
 * value's text, padded on the left to that length.
 */
#include "support/reference/str_pad.h"

#include <gtest/gtest.h>

#include "reference/recorder.h"

namespace rovenda {
namespace {

TEST(StrPad, PadsTheTextOnTheLeftToTheLength) {
  struct Case {
    Value value;
    char pad;
    int length;
    std::string expected;
  };
  const Case cases[] = {
      {Value::ofInteger(7), '0', 3, "007"},      {Value::ofInteger(7), '0', 5, "00007"},
      {Value::ofInteger(255), '0', 3, "255"},    {Value::ofInteger(65535), '0', 5, "65535"},
      {Value::ofString("1234"), '0', 3, "1234"},  // never cut
      {Value::ofString(""), '0', 2, "00"},       {Value{}, '*', 1, "*"},
      {Value::ofString("Жж"), '.', 4, "..Жж"},  // counts characters, not bytes
      {Value::ofString("ab"), '0', 0, "ab"},     {Value::ofString("ab"), '0', -4, "ab"},
  };
  // Text already at or over the length passes unchanged, as does any length of zero or below. "Жж"
  // takes two pads because its two characters count, not its four bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toText() + " / " + std::to_string(c.length));
    StrPad padder(c.pad, c.length);
    EXPECT_EQ(test::textFiredBy(padder, padder.onText, c.value), c.expected);
  }
}

}  // namespace
}  // namespace rovenda
