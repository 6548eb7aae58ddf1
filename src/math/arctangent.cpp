#include "math/arctangent.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "math/tables.h"
#include "math/wide_polynomial.h"

namespace rovenda::math {
namespace {

using namespace tables;

// How close to the true angle the quick and the near ones are taken to be,
// relative: 4 times the quick one's bound of 2^-61, 64 times the near one's
// of 2^-72.
constexpr long double kQuickSlack = 0x1p-59L;
constexpr long double kNearSlack = 0x1p-66L;

// -1/3, 1/5, -1/7, 1/9: arctan v = v + v w (-1/3 + w/5 - ...), w = v^2; the
// next term is below 2^-73 of v for |v| <= 2^-7.
constexpr std::array<long double, 4> kArctangentTail = {-1.0L / 3.0L, 1.0L / 5.0L, -1.0L / 7.0L,
                                                        1.0L / 9.0L};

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
  const long double rest = polynomial(kArctangentTail, w);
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

// The angle in extended alone, within 2^-61 of it: the same steps with v
// within 2^-62.4 and four roundings of values at most twice the angle. The
// zeros of either coordinate are left to the near angle.
std::optional<long double> quickAngle(long double y, long double x) {
  const long double a = std::fabs(y);
  const long double b = std::fabs(x);
  if (a == 0.0L || b == 0.0L) return std::nullopt;
  const bool swap = a > b;
  const long double n = swap ? b : a;
  const long double d = swap ? a : b;
  const long double steps = nearestWhole(n / d * 64.0L);
  const long double c = steps / 64.0L;
  const Wide cd = exactProduct(c, d);
  const long double v = ((n - cd.hi) - cd.lo) / (d + c * n);  // n - cd.hi is exact
  const long double w = v * v;
  const Wide& at = kArctangents[static_cast<std::size_t>(wholeToInteger(steps))];
  long double angle = at.hi + (at.lo + (v + v * w * polynomial(kArctangentTail, w)));
  if (swap) angle = (kHalfPi.hi - angle) + kHalfPi.lo;
  if (std::signbit(x)) angle = (kPi.hi - angle) + kPi.lo;
  return std::signbit(y) ? -angle : angle;
}

}  // namespace

Wide wideArctangent(long double y, long double x) { return angleOf<wideUpToOne>(y, x); }

double arctangentRounded(long double y, long double x, double unit) {
  if (std::isnan(y) || std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
  // A zero angle keeps its sign in any unit, as a product with it does.
  if (y == 0.0L && !std::signbit(x)) return std::signbit(y) ? -0.0 : 0.0;
  if (const std::optional<long double> quick = quickAngle(y, x)) {
    const long double angle = unit == 1.0 ? *quick : *quick / unit;
    if (const auto v = roundedWithin(Wide{angle, 0.0L}, kQuickSlack)) return *v;
  }
  if (unit == 1.0) {
    return roundedFrom([&] { return nearAngle(y, x); }, [&] { return wideArctangent(y, x); },
                       kNearSlack);
  }
  const Wide divisor{unit, 0.0L};
  return roundedFrom([&] { return nearAngle(y, x) / divisor; },
                     [&] { return wideArctangent(y, x) / divisor; }, kNearSlack);
}

}  // namespace rovenda::math
