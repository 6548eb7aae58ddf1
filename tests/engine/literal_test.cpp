#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/literal.h"

namespace rovenda {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct TextCase {
  std::string text;
  double value;
};

TEST(DecimalLiteral, StepwiseExtendedConversion) {
  const TextCase cases[] = {
      {"0.3", 0.30000000000000004},
      {"0.1", 0.1},
      {"0.2", 0.2},
      {"123", 123},
      {"5.", 5},
      {".5", 0.5},
      {"1E3", 1000},
      {"2.5e-3", 0.0025},
      {"1e-2", 0.01},
      {"1e+2", 100},
      {"1e400", kInf},
      {"1e-400", 0},
      {"4.9e-324", 4.9e-324},
      {"0e99999999999", 0},
      {"1e99999999999", kInf},
      {"1e-99999999999", 0},
      {"1" + std::string(400, '0'), kInf},
      // a mantissa that overflowed stays infinite whatever the exponent
      {"1" + std::string(400, '0') + "e-500", kInf},
      {"0." + std::string(400, '0') + "1", 0},
      {"9007199254740993", 9007199254740992.0},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(decimalLiteralToReal(c.text), c.value) << c.text;
  }
}

// The conversion rule taken literally: every digit a step in extended
// precision, rounded to double; the exponent applied as 10^k by squaring.
double stepwise(std::string_view literal) {
  double n = 0.0;
  double w = 1.0;
  bool fraction = false;
  std::size_t i = 0;
  for (; i < literal.size() && literal[i] != 'e'; ++i) {
    const int d = literal[i] - '0';
    if (literal[i] == '.') {
      fraction = true;
    } else if (!fraction) {
      n = static_cast<double>(static_cast<long double>(n) * 10.0L + d);
    } else {
      w = static_cast<double>(static_cast<long double>(w) * 0.1L);
      n = static_cast<double>(n + static_cast<long double>(d) * w);
    }
  }
  if (i == literal.size()) return n;
  const int k = std::stoi(std::string(literal.substr(i + 1)));
  long double p = 1.0L;
  long double square = 10.0L;
  for (int m = k < 0 ? -k : k; m != 0; m >>= 1, square *= square) {
    if ((m & 1) != 0) p *= square;
  }
  return static_cast<double>(n * (k < 0 ? 1.0L / p : p));
}

// Literals with up to 25 digits in front of and behind the point, some with
// an exponent: the integer reading of the leading digits changes no bit.
TEST(DecimalLiteral, SameBitsAsTheStepwiseRule) {
  std::mt19937_64 random(11);
  auto digits = [&](int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + random() % 10);
    return s;
  };
  for (int i = 0; i < 100000; ++i) {
    std::string literal = digits(1 + static_cast<int>(random() % 25));
    if (random() % 2 == 0) literal.append(".").append(digits(static_cast<int>(random() % 25)));
    if (random() % 4 == 0)
      literal.append("e").append(std::to_string(static_cast<int>(random() % 80) - 40));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(decimalLiteralToReal(literal)),
              std::bit_cast<std::uint64_t>(stepwise(literal)))
        << literal;
  }
}

// A literal of digits only, with the value of its digits known (as the
// scanner knows it, wrapping at 2^64): the same bits as the general reading.
TEST(DecimalLiteral, KnownDigitsGiveTheSameValue) {
  std::mt19937_64 random(12);
  for (int i = 0; i < 20000; ++i) {
    std::string literal;
    std::uint64_t digits = 0;
    for (int n = 1 + static_cast<int>(random() % 25); n > 0; --n) {
      const auto d = static_cast<unsigned>(random() % 10);
      literal += static_cast<char>('0' + d);
      digits = digits * 10 + d;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(integerLiteralToReal(literal, digits)),
              std::bit_cast<std::uint64_t>(decimalLiteralToReal(literal)))
        << literal;
  }
}

TEST(ArgumentText, LeadingMinusDigitsOnePointAndAnExponent) {
  const TextCase cases[] = {
      {"17", 17},     {"-12.5", -12.5}, {"+5", 5},
      {" 17 ", 17},   {"1-2", 12},      {"--5", -5},
      {"1,5", 15},    {"12.3.4", 12.3}, {"1e3x", 1000},
      {"1e-2", 0.01}, {"1e+2", 100},    {"1e 2", 1},
      {"1.5E2", 150}, {"12e2e3", 1200}, {"e5", 0},
      {"abc", 0},     {"", 0},          {"0.3", 0.30000000000000004},
      {"x1y2", 12},   {"1e400", kInf},  {"-1e400", -kInf},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(argumentTextToReal(c.text), c.value) << c.text;
  }
  EXPECT_TRUE(std::signbit(argumentTextToReal("-0")));
}

}  // namespace
}  // namespace rovenda
