/*
 * Checks the rounded math functions at edge arguments against fixed results. Each case is a name
 * and a lambda calling one function, and all cases run in one loop. That loop accepts any NaN
 * where a NaN is expected and compares every other result bit for bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "math/arctangent.h"
#include "math/exponential.h"
#include "math/trigonometry.h"

// Where a function has no finite value, it says so with an infinity or a
// NaN, never by throwing: the formula language decides what that means.
namespace rovenda::math {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr long double kInfL = std::numeric_limits<long double>::infinity();
// This is the long double NaN for the functions that take extended arguments.
constexpr long double kNaNL = std::numeric_limits<long double>::quiet_NaN();
// This is the angle factor for degrees, passed where a function also takes one.
constexpr double kDegree = 0.017453292519943295;

struct EdgeCase {
  const char* name;
  // The call is held in a lambda so that it runs only inside the checking loop.
  std::function<double()> value;
  double expected;  // compared bit for bit, so the signs of zeros and infinities count
};

TEST(EdgeValues, AreInfinitiesZerosAndNaNs) {
  // The sign of a zero argument carries through: cot(-0) is -infinity, even in degrees. The second
  // argument of logarithmRounded scales the result, so 0.5 gives the "/ 2" cases.
  // logarithmRatioRounded takes the value first and the base second, and gives NaN for a base of
  // 1, 0, a negative base, a NaN base or an infinite value. atan2 of two zeros keeps the sign of
  // y.
  const EdgeCase cases[] = {
      {"cot(+0)", [] { return cotangentRounded(0.0, 1.0); }, kInf},
      {"cot(-0)", [] { return cotangentRounded(-0.0, 1.0); }, -kInf},
      {"cot(-0 degrees)", [] { return cotangentRounded(-0.0, kDegree); }, -kInf},
      {"e^NaN", [] { return exponentialRounded(kNaNL); }, kNaN},
      {"e^710", [] { return exponentialRounded(710.0L); }, kInf},
      {"e^-746", [] { return exponentialRounded(-746.0L); }, 0.0},
      {"e^+infinity", [] { return exponentialRounded(kInfL); }, kInf},
      {"e^-infinity", [] { return exponentialRounded(-kInfL); }, 0.0},
      {"ln(+0)", [] { return logarithmRounded(0.0L); }, -kInf},
      {"ln(-0)", [] { return logarithmRounded(-0.0L); }, -kInf},
      {"ln(+0) / 2", [] { return logarithmRounded(0.0L, 0.5L); }, -kInf},
      {"ln(-1)", [] { return logarithmRounded(-1.0L); }, kNaN},
      {"ln(-infinity)", [] { return logarithmRounded(-kInfL); }, kNaN},
      {"ln(+infinity)", [] { return logarithmRounded(kInfL); }, kInf},
      {"ln(+infinity) / 2", [] { return logarithmRounded(kInfL, 0.5L); }, kInf},
      {"ln(NaN)", [] { return logarithmRounded(kNaNL); }, kNaN},
      {"lg(+0)", [] { return decimalLogarithmRounded(0.0L); }, -kInf},
      {"lg(-5)", [] { return decimalLogarithmRounded(-5.0L); }, kNaN},
      {"lg(+infinity)", [] { return decimalLogarithmRounded(kInfL); }, kInf},
      {"log_1(5)", [] { return logarithmRatioRounded(5.0L, 1.0L); }, kNaN},
      {"log_1(1)", [] { return logarithmRatioRounded(1.0L, 1.0L); }, kNaN},
      {"log_2(0)", [] { return logarithmRatioRounded(0.0L, 2.0L); }, kNaN},
      {"log_2(-8)", [] { return logarithmRatioRounded(-8.0L, 2.0L); }, kNaN},
      {"log_0(5)", [] { return logarithmRatioRounded(5.0L, 0.0L); }, kNaN},
      {"log_-2(8)", [] { return logarithmRatioRounded(8.0L, -2.0L); }, kNaN},
      {"log_2(+infinity)", [] { return logarithmRatioRounded(kInfL, 2.0L); }, kNaN},
      {"log_NaN(2)", [] { return logarithmRatioRounded(2.0L, kNaNL); }, kNaN},
      {"0^0.5", [] { return powerRounded(0.0, 0.5); }, 0.0},
      {"(-0)^0.5", [] { return powerRounded(-0.0, 0.5); }, 0.0},
      {"0^-0.5", [] { return powerRounded(0.0, -0.5); }, kInf},
      {"(-0)^-0.5", [] { return powerRounded(-0.0, -0.5); }, kInf},
      {"0^0", [] { return powerRounded(0.0, 0.0); }, 1.0},
      {"(-2)^0.5", [] { return powerRounded(-2.0, 0.5); }, kNaN},
      {"2^1e10", [] { return powerRounded(2.0, 1e10); }, kInf},
      {"0.5^1e10", [] { return powerRounded(0.5, 1e10); }, 0.0},
      {"atan2(NaN, 1)", [] { return arctangentRounded(kNaNL, 1.0L, 1.0); }, kNaN},
      {"atan2(1, NaN)", [] { return arctangentRounded(1.0L, kNaNL, kDegree); }, kNaN},
      {"atan2(+0, +0)", [] { return arctangentRounded(0.0L, 0.0L, 1.0); }, 0.0},
      {"atan2(-0, +0)", [] { return arctangentRounded(-0.0L, 0.0L, kDegree); }, -0.0},
  };
  for (const EdgeCase& c : cases) {
    const double v = c.value();
    // NaN compares unequal to itself, so isnan tests it instead.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(v)) << c.name << " gave " << v;
    } else {
      // Comparing bits tells -0 from +0, which == would treat as equal.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(c.expected))
          << c.name << " gave " << v << ", expected " << c.expected;
    }
  }
}

}  // namespace
}  // namespace rovenda::math
