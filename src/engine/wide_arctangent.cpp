#include "engine/wide_arctangent.h"

#include <cmath>
#include <cstddef>

#include "engine/math_tables.h"
#include "engine/wide_polynomial.h"

namespace rovenda {
namespace {

using namespace math_tables;

// How close to the true angle the near one is taken to be, relative.
constexpr long double kNearSlack = 0x1p-66L;

// arctan(n/d) for 0 <= n <= d, d > 0: c = j/64 the step nearest to n/d,
// arctan(n/d) = arctan c + arctan v, v = (n - c d)/(d + c n), |v| <= 2^-7
// (one division, with c d and c n exact), arctan c from a table and arctan v
// by its series v (1 - v^2/3 + v^4/5 - ...), whose first term left out is
// below 2^-126 of it.
struct Step {
  const Wide* angle;
  Wide v;
};

[[gnu::always_inline]] inline Step stepOf(long double n, long double d) {
  const long double steps = nearestWhole(n / d * 64.0L);
  const long double c = steps / 64.0L;
  const Wide cd = exactProduct(c, d);
  const Wide numerator = exactSum(n - cd.hi, -cd.lo);  // n - cd.hi is exact
  return {&kArctangents[static_cast<std::size_t>(wholeToInteger(steps))],
          numerator / (exactProduct(c, n) + d)};
}

Wide wideUpToOne(long double n, long double d) {
  const Step s = stepOf(n, d);
  const Wide series = widePolynomial(s.v * s.v, 8, 4, [](std::size_t k) {
    return k % 2 == 0 ? kInverseOdds[k] : -kInverseOdds[k];
  });
  return *s.angle + s.v * series;
}

// The same within 2^-72: the series' terms after v (below 2^-14 of it) in
// extended, up to v^9/9 (the next is below 2^-73 of v).
[[gnu::always_inline]] inline Wide nearUpToOne(long double n, long double d) {
  const Step s = stepOf(n, d);
  const long double w = s.v.hi * s.v.hi;
  long double rest = kInverseOdds[4].hi;
  for (std::size_t k = 4; k-- > 1;) {
    rest = (k % 2 == 0 ? kInverseOdds[k].hi : -kInverseOdds[k].hi) + w * rest;
  }
  return *s.angle + orderedExactSum(s.v.hi, s.v.lo + s.v.hi * w * rest);
}

// The angle of (x, y) from arctan of the smaller magnitude over the larger:
// pi/2 less it when |y| is the larger, pi less that for negative x, and the
// sign of y.
template <Wide (*UpToOne)(long double, long double)>
[[gnu::always_inline]] inline Wide angleOf(long double y, long double x) {
  const long double a = std::fabs(y);
  const long double b = std::fabs(x);
  Wide angle{0.0L, 0.0L};
  if (a > b) {
    angle = kHalfPi - UpToOne(b, a);
  } else if (a != 0.0L) {
    angle = UpToOne(a, b);
  }
  if (std::signbit(x)) angle = kPi - angle;
  return std::signbit(y) ? -angle : angle;
}

Wide nearAngle(long double y, long double x) { return angleOf<nearUpToOne>(y, x); }

}  // namespace

Wide wideArctangent(long double y, long double x) { return angleOf<wideUpToOne>(y, x); }

double arctangentRounded(long double y, long double x, double unit) {
  if (unit == 1.0) {
    return roundedFrom([&] { return nearAngle(y, x); }, [&] { return wideArctangent(y, x); },
                       kNearSlack);
  }
  const Wide divisor{unit, 0.0L};
  return roundedFrom([&] { return nearAngle(y, x) / divisor; },
                     [&] { return wideArctangent(y, x) / divisor; }, kNearSlack);
}

}  // namespace rovenda
