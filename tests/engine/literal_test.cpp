#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
      {"0.3", 0.30000000000000004}, {"0.1", 0.1},   {"0.2", 0.2},     {"123", 123},
      {"5.", 5},                    {".5", 0.5},    {"1E3", 1000},    {"2.5e-3", 0.0025},
      {"1e-2", 0.01},               {"1e+2", 100},  {"1e400", kInf},  {"1e-400", 0},
      {"4.9e-324", 4.9e-324},       {"0e99999999999", 0},             {"1e99999999999", kInf},
      {"1e-99999999999", 0},        {"1" + std::string(400, '0'), kInf},
      // a mantissa that overflowed stays infinite whatever the exponent
      {"1" + std::string(400, '0') + "e-500", kInf},
      {"0." + std::string(400, '0') + "1", 0},
      {"9007199254740993", 9007199254740992.0},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(decimalLiteralToReal(c.text), c.value) << c.text;
  }
}

TEST(ArgumentText, LeadingMinusDigitsOnePointAndAnExponent) {
  const TextCase cases[] = {
      {"17", 17},          {"-12.5", -12.5},    {"+5", 5},           {" 17 ", 17},
      {"1-2", 12},         {"--5", -5},         {"1,5", 15},         {"12.3.4", 12.3},
      {"1e3x", 1000},      {"1e-2", 0.01},      {"1e+2", 100},       {"1e 2", 1},
      {"1.5E2", 150},      {"12e2e3", 1200},    {"e5", 0},           {"abc", 0},
      {"", 0},             {"0.3", 0.30000000000000004},             {"x1y2", 12},
      {"1e400", kInf},     {"-1e400", -kInf},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(argumentTextToReal(c.text), c.value) << c.text;
  }
  EXPECT_TRUE(std::signbit(argumentTextToReal("-0")));
}

}  // namespace
}  // namespace rovenda
