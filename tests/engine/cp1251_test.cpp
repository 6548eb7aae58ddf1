#include <gtest/gtest.h>

#include <string>

#include "engine/cp1251.h"

namespace rovenda {
namespace {

struct EncodingCase {
  std::string utf8;
  std::string cp1251;
};

TEST(Cp1251, FromUtf8) {
  const EncodingCase cases[] = {
      {"K*sin(X) + K", "K*sin(X) + K"},
      {"АБВ абв", "\xC0\xC1\xC2 \xE0\xE1\xE2"},
      {"Яя", "\xDF\xFF"},
      {"Ёё№€", "\xA8\xB8\xB9\x88"},
      {"\x01\t\r\n", "\x01\t\r\n"},
      {"中", "?"},                   // not in Windows-1251
      {"\xF0\x9F\x98\x80", "?"},     // four-byte sequence, not in Windows-1251
      {"\xC3", "?"},                 // truncated
      {"\xC3\x28", "?("},            // bad continuation
      {"\x80", "?"},                 // stray continuation
      {"\xC0\x80", "??"},            // overlong
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
      {"\xFF", "?"},
  };
  for (const EncodingCase& c : cases) {
    EXPECT_EQ(utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
  }
}

// ASCII runs are passed over eight bytes at a time: a character outside
// ASCII at every place within and across those eight.
TEST(Cp1251, NonAsciiCharacterAnywhereInALongText) {
  for (std::size_t at = 0; at <= 20; ++at) {
    const std::string front(at, 'a');
    const std::string back(20 - at, 'b');
    EXPECT_EQ(utf8ToCp1251(front + "Ж" + back), front + "\xC6" + back) << at;
    EXPECT_EQ(utf8ToCp1251(front + "\xFF" + back + "Ж"), front + "?" + back + "\xC6") << at;
  }
}

TEST(Cp1251, EveryAssignedByteSurvivesTheRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(byte)), byte) << b;
  }
  EXPECT_EQ(cp1251ToUtf8("\x98"), "?");
  EXPECT_EQ(cp1251ToUtf8("\xC0\xFF"), "Ая");
}

}  // namespace
}  // namespace rovenda
