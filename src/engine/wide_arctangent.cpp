#include "engine/wide_arctangent.h"

#include <cmath>
#include <cstddef>

#include "engine/math_tables.h"
#include "engine/wide_polynomial.h"

namespace rovenda {
namespace {

using namespace math_tables;

// arctan t for 0 <= t <= 1: t = c + (the rest) with c = j/64 the nearest
// step, arctan t = arctan c + arctan v, v = (t - c)/(1 + t c), |v| <= 2^-7,
// arctan c from a table and arctan v by its series v (1 - v^2/3 + v^4/5 -
// ...), whose first term left out is below 2^-126.
Wide arctangentUpToOne(Wide t) {
  const long double steps = nearestWhole(t.hi * 64.0L);
  const long double c = steps / 64.0L;
  const Wide v = (t + -c) / (t * c + 1.0L);
  const Wide series = widePolynomial(
      v * v, 8, 4, [](std::size_t k) { return k % 2 == 0 ? kInverseOdds[k] : -kInverseOdds[k]; });
  return kArctangents[static_cast<std::size_t>(wholeToInteger(steps))] + v * series;
}

}  // namespace

Wide wideArctangent(long double y, long double x) {
  const long double a = std::fabs(y);
  const long double b = std::fabs(x);
  Wide angle{0.0L, 0.0L};
  if (a > b) {
    angle = kHalfPi - arctangentUpToOne(quotient(b, a));
  } else if (a != 0.0L) {
    angle = arctangentUpToOne(quotient(a, b));
  }
  if (std::signbit(x)) angle = kPi - angle;
  return std::signbit(y) ? -angle : angle;
}

}  // namespace rovenda
