/*
 * Tests a converter that writes a value's integer in upper-case hexadecimal, zero-filled to at
 * least the minimum digit count given at construction. Each case uses a fresh converter and
 * captures the text it fires for one value.
 */
#include "support/reference/int_to_hex.h"

#include <gtest/gtest.h>

#include "reference/recorder.h"

namespace rovenda {
namespace {

TEST(IntToHex, WritesUpperCaseDigitsZeroFilledToTheMinimum) {
  struct Case {
    Value value;
    int minDigits;
    std::string expected;
  };
  // Negative integers print as 32-bit two's complement: -200 gives FFFFFF38. The string "171" is
  // read as the integer 171 and gives AB. A minimum of zero or below still writes one digit.
  const Case cases[] = {
      {Value::ofInteger(128), 2, "80"},
      {Value::ofInteger(0), 2, "00"},
      {Value::ofInteger(10), 2, "0A"},
      {Value::ofInteger(255), 2, "FF"},
      {Value::ofInteger(301), 4, "012D"},
      {Value::ofInteger(65535), 4, "FFFF"},
      {Value::ofInteger(0x12345), 2, "12345"},  // a minimum, never a cut
      {Value::ofInteger(-1), 2, "FFFFFFFF"},
      {Value::ofInteger(-200), 4, "FFFFFF38"},
      {Value::ofInteger(INT32_MIN), 0, "80000000"},
      {Value::ofString("171"), 0, "AB"},
      {Value::ofInteger(0), 0, "0"},
      {Value::ofInteger(5), -3, "5"},
      {Value::ofInteger(7), 10, "0000000007"},
      {Value::ofInteger(0x1234), 8, "00001234"},
      {Value::ofInteger(0), 9, "000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toText() + " / " + std::to_string(c.minDigits));
    IntToHex converter(c.minDigits);
    EXPECT_EQ(test::textFiredBy(converter, converter.onText, c.value), c.expected);
  }
}

}  // namespace
}  // namespace rovenda
