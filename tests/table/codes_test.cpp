/*
 * Checks how a CodeShape turns a double into a code: the value is scaled by 2^frac, rounded by the
 * shape's rounding, then saturated or wrapped into its bits, signed codes kept as two's complement
 * patterns. Three tables of cases go through expectCases, each row giving the expected code and
 * whether the rounded number left the range. The remaining tests read codes back as numbers and
 * count and print the hexadecimal and decimal digits each width needs.
 */
#include "table/codes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rovenda::table {
namespace {

using R = Rounding;
using O = Overflow;

// One row of a table: the double given, the shape it is coded in and the code expected; for
// example, -2.5 in 8 signed bits rounded Away is -3, whose pattern is 253.
struct CodeCase {
  double value;
  CodeShape shape;
  std::uint32_t code;
  bool overflows;  // the rounded number is outside the range
};

// Names a failing row in the trace by its value and every shape field, the enums printed as their
// numbers.
std::string describe(const CodeCase& c) {
  return std::to_string(c.value) + " in " + std::to_string(c.shape.bits) + " bits" +
         (c.shape.isSigned ? " signed" : "") + ", rounding " +
         std::to_string(static_cast<int>(c.shape.rounding)) + ", overflow " +
         std::to_string(static_cast<int>(c.shape.overflow)) + ", frac " +
         std::to_string(c.shape.frac);
}

// Rounding defaults to Even, overflow to Saturate and frac to 0, so a row giving only bits and
// sign saturates a whole number: 1024 in 10 unsigned bits gives 1023.
constexpr CodeShape shape(int bits, bool isSigned, R r = R::Even, O o = O::Saturate, int frac = 0) {
  return {bits, isSigned, r, o, frac};
}

// Every rounding at ties and off them, on both sides of zero.
const CodeCase roundings[] = {
    {2.5, shape(8, true, R::Even), 2, false},    {3.5, shape(8, true, R::Even), 4, false},
    {-2.5, shape(8, true, R::Even), 254, false}, {2.5, shape(8, true, R::Away), 3, false},
    {-2.5, shape(8, true, R::Away), 253, false}, {2.4, shape(8, true, R::Away), 2, false},
    {2.9, shape(8, true, R::Floor), 2, false},   {-2.1, shape(8, true, R::Floor), 253, false},
    {2.1, shape(8, true, R::Ceil), 3, false},    {-2.9, shape(8, true, R::Ceil), 254, false},
    {2.9, shape(8, true, R::Zero), 2, false},    {-2.9, shape(8, true, R::Zero), 254, false},
    {-0.4, shape(8, true, R::Even), 0, false},   {-0.5, shape(8, false, R::Away), 0, true},
};

// Q formats: the value times 2^frac, rounded, then the range.
const CodeCase fixedPoint[] = {
    {0.5, shape(16, true, R::Even, O::Saturate, 15), 0x4000, false},
    {-1.0, shape(16, true, R::Even, O::Saturate, 15), 0x8000, false},
    {1.0, shape(16, true, R::Even, O::Saturate, 15), 0x7FFF, true},
    {1.0, shape(16, true, R::Even, O::Wrap, 15), 0x8000, true},
    {0x1p-16, shape(16, true, R::Even, O::Saturate, 15), 0, false},      // a tie: to even
    {3 * 0x1p-16, shape(16, true, R::Even, O::Saturate, 15), 2, false},  // a tie: to even
    {0x1p-16, shape(16, true, R::Away, O::Saturate, 15), 1, false},
    {0.75, shape(32, false, R::Even, O::Saturate, 32), 0xC0000000, false},
    {1.0, shape(32, false, R::Even, O::Saturate, 32), 0xFFFFFFFF, true},
    {0x1p-62, shape(8, false, R::Ceil, O::Saturate, 62), 1, false},
};

// Both ends of every width, wrap keeping the low bits of the whole number,
// and values far beyond any width.
const CodeCase ranges[] = {
    {0.6, shape(1, true), 0, true},
    {-0.6, shape(1, true), 1, false},
    {-7.0, shape(1, true, R::Even, O::Wrap), 1, true},  // ...1001: its low bit
    {1.0, shape(1, false), 1, false},
    {2.0, shape(1, false, R::Even, O::Wrap), 0, true},
    {600.0, shape(10, false), 600, false},
    {1024.0, shape(10, false), 1023, true},
    {1025.0, shape(10, false, R::Even, O::Wrap), 1, true},
    {-513.0, shape(10, true), 0x200, true},
    {-513.0, shape(10, true, R::Even, O::Wrap), 0x1FF, true},  // wraps to 511
    {-1.0, shape(12, false, R::Even, O::Wrap), 0xFFF, true},
    {131071.0, shape(18, true, R::Even, O::Wrap), 0x1FFFF, false},
    {131072.0, shape(18, true, R::Even, O::Wrap), 0x20000, true},
    {-8388608.0, shape(24, true), 0x800000, false},
    {4294967295.4, shape(32, false), 0xFFFFFFFF, false},
    {4294967296.0, shape(32, false), 0xFFFFFFFF, true},
    {4294967296.0, shape(32, false, R::Even, O::Wrap), 0, true},
    {-2147483648.0, shape(32, true), 0x80000000, false},
    {2147483648.0, shape(32, true, R::Even, O::Wrap), 0x80000000, true},
    {-2147483649.0, shape(32, true, R::Even, O::Wrap), 0x7FFFFFFF, true},
    // 2^52 + 3 and beyond: whole numbers whose low bits are not zero
    {0x1p52 + 3, shape(8, false, R::Even, O::Wrap), 3, true},
    {-(0x1p52 + 3), shape(8, true, R::Even, O::Wrap), 253, true},
    {0x1p60 + 0x1p9 + 0x1p8, shape(10, false, R::Even, O::Wrap), 0x300, true},
    {1e300, shape(12, false), 0xFFF, true},
    {-1e300, shape(12, true), 0x800, true},
    {1e300, shape(12, false, R::Even, O::Wrap), 0, true},
    // value * 2^62 beyond a double: its low bits are zero
    {1e300, shape(32, true, R::Even, O::Saturate, 62), 0x7FFFFFFF, true},
    {1e300, shape(32, true, R::Even, O::Wrap, 62), 0, true},
    {-1e300, shape(32, true, R::Even, O::Wrap, 62), 0, true},
};

// Takes any range of CodeCase, so one body serves the three tables whatever their lengths.
void expectCases(const auto& cases) {
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(describe(c));
    const CodeRange range(c.shape);
    const std::uint32_t code = range.codeOf(c.value);
    EXPECT_EQ(code, c.code);
    // Overflow is judged on the whole number before the range applies, since saturated and wrapped
    // codes lie inside the width and cannot show it: 1.0 in Q15 becomes 32768, past 32767, whether
    // it then saturates to 0x7FFF or wraps to 0x8000.
    EXPECT_EQ(!range.holds(range.wholeOf(c.value)), c.overflows);
    // The shift is split in two so that a 32-bit width never shifts by 32, which C++ leaves
    // undefined; at 10 bits, 0x3FF shifts by 9 to 1 and then by 1 to 0.
    EXPECT_LT(code >> (c.shape.bits - 1) >> 1, 1u) << "a code has no bits beyond its width";
  }
}

TEST(CodeRange, RoundingModes) { expectCases(roundings); }
TEST(CodeRange, FixedPoint) { expectCases(fixedPoint); }
TEST(CodeRange, RangesOfEveryWidthSaturatedOrWrapped) { expectCases(ranges); }

// The number a code stands for reads the pattern back.
TEST(CodeRange, NumbersOfCodes) {
  // A signed code reads as two's complement: the lone bit of a 1-bit signed code is -1, and 0x200
  // in 10 bits is -512 signed but 512 unsigned.
  EXPECT_EQ(CodeRange(shape(1, true)).numberOf(1), -1);
  EXPECT_EQ(CodeRange(shape(10, true)).numberOf(0x200), -512);
  EXPECT_EQ(CodeRange(shape(10, false)).numberOf(0x200), 512);
  // The 32-bit ends are long long literals, since 2147483648 and 4294967295 do not fit an int.
  EXPECT_EQ(CodeRange(shape(32, true)).numberOf(0x80000000), -2147483648LL);
  EXPECT_EQ(CodeRange(shape(32, false)).numberOf(0xFFFFFFFF), 4294967295LL);
}

// HEX has ceil(N/4) digits, DEC those of 2^N - 1: Byte and Word keep 2 and
// 3, 4 and 5.
TEST(CodeDigits, DigitsOfEveryWidth) {
  // Each row gives a width, its hexadecimal and decimal digit counts, its largest unsigned code
  // and that code's text in both radixes; at 24 bits, 16777215 has 8 decimal digits while
  // hexadecimal needs ceil(24/4) = 6.
  const struct {
    int bits, hex, dec;
    std::uint32_t largest;
    const char *hexText, *decText;
  } cases[] = {
      {1, 1, 1, 1, "1", "1"},
      {7, 2, 3, 127, "7F", "127"},
      {8, 2, 3, 255, "FF", "255"},
      {10, 3, 4, 1023, "3FF", "1023"},
      {16, 4, 5, 65535, "FFFF", "65535"},
      {18, 5, 6, 262143, "3FFFF", "262143"},
      {24, 6, 8, 16777215, "FFFFFF", "16777215"},
      {32, 8, 10, 4294967295u, "FFFFFFFF", "4294967295"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    // Unsigned shapes only, so the largest code is 2^N - 1 and its decimal text is the longest the
    // width can need.
    const CodeShape s = shape(c.bits, false);
    EXPECT_EQ(CodeDigits(s, true).count(), c.hex);
    EXPECT_EQ(CodeDigits(s, false).count(), c.dec);
    EXPECT_EQ(CodeDigits(s, true).text(c.largest), c.hexText);
    EXPECT_EQ(CodeDigits(s, false).text(c.largest), c.decText);
    // Smaller codes are padded with leading zeros to the full count: 1 at 8 bits in decimal is
    // 001.
    EXPECT_EQ(CodeDigits(s, false).text(1),
              std::string(static_cast<std::size_t>(c.dec - 1), '0') + "1");
  }
}

}  // namespace
}  // namespace rovenda::table
