#include "math/trigonometry.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "math/argument_reduction.h"
#include "math/trigonometry_series.h"
#include "math/wide.h"
#include "math/wide_polynomial.h"
#include "math/wide_trigonometry.h"

namespace rovenda::math {
namespace {

using namespace trigonometry_series;

constexpr long double kReducedUpTo = 0x1p28L;

// x = k pi/2 + r with |r| close to pi/4 at most; `quarter` is k mod 4. The
// argument and k (0 beyond 2^28) go along for the values that need x reduced
// more exactly.
struct Reduced {
  long double r;
  unsigned quarter;
  long double x;
  long double k;
};

// How close to the true value the near values are taken to be.
constexpr long double kNearSlack = 0x1p-67L;

// Up to 2^28 by pi/2 in four pieces (Cody and Waite's way), r within 2^-62.4
// of the true remainder; beyond, by the bits of 2/pi, r the true remainder
// rounded. `nearX` is x rounded to double, which a caller may know without
// rounding.
Reduced reduce(long double x, double nearX) {
  if (!(std::fabs(x) <= kReducedUpTo)) {
    const WideReduced w = reduceByBits(x);
    return {w.r.hi, w.quarter, x, 0.0L};
  }
  const double estimate = nearX * kTwoOverPi;
  const auto k = static_cast<std::int64_t>(estimate + (estimate < 0 ? -0.5 : 0.5));
  if (k == 0) return {x, 0, x, 0.0L};
  const auto kl = static_cast<long double>(k);
  const long double r = (((x - kl * kHalfPi1) - kl * kHalfPi2) - kl * kHalfPi3) - kl * kHalfPi4;
  return {r, static_cast<unsigned>(k) & 3u, x, kl};
}

// The reduced argument as a pair within 2^-100 of the true remainder: up to
// 2^28 the same pieces of pi/2 with the sums kept exact (k times each of the
// first three pieces is exact, the fourth's rounding is below 2^-131), for
// a remainder from 2^-30 on; closer to a multiple of pi/2 and beyond 2^28,
// by the bits of 2/pi.
[[gnu::always_inline]] inline WideReduced nearReduction(const Reduced& a) {
  if (!(std::fabs(a.x) <= kReducedUpTo)) return reduceByBits(a.x);
  if (a.k == 0.0L) return {{a.x, 0.0L}, 0};
  const Wide r =
      (exactSum(a.x - a.k * kHalfPi1, -(a.k * kHalfPi2)) + -(a.k * kHalfPi3)) + -(a.k * kHalfPi4);
  if (std::fabs(r.hi) < 0x1p-30L) return reduceByBits(a.x);
  return {r, a.quarter};
}

using Kernel = Wide (*)(const WideReduced&);

// A function's value at the argument, correctly rounded: from its near value
// where that decides the double, else from its Wide value at the argument
// reduced by the bits of 2/pi.
double roundedValue(const Reduced& a, Kernel nearValue, Kernel wideValue) {
  return roundedFrom([&] { return nearValue(nearReduction(a)); },
                     [&] { return wideValue(reduceByBits(a.x)); }, kNearSlack);
}

// Taylor series on the reduced argument r, z = r^2, |r| <= kSeriesUpTo:
//   sin r = r (1 - z/3! + z^2/5! - ... + z^8/17!)
//   cos r = 1 - z/2! + z^2/4! - ... + z^9/18!
// The first term left out is below 2^-62.4 of the value; with the rounding
// of every step in extended precision the sum stays within 2^-61.4 of it.

// The coefficients of z^0 to z^(Count-1) above, from 1/First! on.
template <int First, std::size_t Count>
constexpr std::array<long double, Count> seriesCoefficients() {
  std::array<long double, Count> c{};
  for (std::size_t i = 0; i < Count; ++i) c[i] = seriesCoefficient(First + 2 * static_cast<int>(i));
  return c;
}
constexpr auto kSineSeries = seriesCoefficients<1, 9>();
constexpr auto kCosineSeries = seriesCoefficients<0, 10>();

long double sineSeries(long double r) { return r * polynomial(kSineSeries, r * r); }

long double cosineSeries(long double r) { return polynomial(kCosineSeries, r * r); }

// The double that every value within |v| × relativeSlack of v rounds to, or
// nothing when they round to different doubles. The series is within 2^-61.4
// of the true value, so with kRoundingSlack a double given here is the true
// value rounded; about one value in 40 lies too close to the middle between
// two doubles and is worked out more exactly.
std::optional<double> roundedWithin(long double v, long double relativeSlack) {
  const long double slack = std::fabs(v) * relativeSlack;
  if (static_cast<double>(v - slack) != static_cast<double>(v + slack)) return std::nullopt;
  return static_cast<double>(v);
}

// sin r, or cos r for `cosine`, rounded, when the series decides it; a zero
// is left to the Wide path, which keeps its sign.
std::optional<double> seriesRounded(long double r, bool cosine) {
  if (!(std::fabs(r) <= kSeriesUpTo) || r == 0.0L) return std::nullopt;
  return roundedWithin(cosine ? cosineSeries(r) : sineSeries(r), kRoundingSlack);
}

// A quotient of the two series is within 2^-60.3 of the true one.
constexpr long double kQuotientSlack = 0x1p-58L;

// tan or cot of the reduced argument, rounded, when the series decide it:
// tan(r + k pi/2) is sin r / cos r for even k, -cos r / sin r for odd k,
// and cot x = 1 / tan x. A zero is left to the near path, which keeps its
// sign.
std::optional<double> tangentSeriesRounded(const Reduced& a, bool cotangent) {
  if (!(std::fabs(a.r) <= kSeriesUpTo) || a.r == 0.0L) return std::nullopt;
  const long double sine = sineSeries(a.r);
  const long double cosine = cosineSeries(a.r);
  const bool odd = (a.quarter & 1u) != 0;
  const long double ratio = odd != cotangent ? cosine / sine : sine / cosine;
  return roundedWithin(odd ? -ratio : ratio, kQuotientSlack);
}

// sin or cos of the reduced argument, rounded: sin(r + k pi/2) is sin r,
// cos r, -sin r or -cos r for k mod 4 = 0 to 3, and cos(x) = sin(x + pi/2).
double sineOfReducedRounded(const Reduced& a, bool cosine) {
  const unsigned quarter = (a.quarter + (cosine ? 1u : 0u)) & 3u;
  const std::optional<double> v = seriesRounded(a.r, (quarter & 1u) != 0);
  if (v) return quarter < 2 ? *v : -*v;
  return cosine ? roundedValue(a, nearCosine, wideCosine) : roundedValue(a, nearSine, wideSine);
}

// a × f reduced; with f = 1 the product is a itself, known without a step.
Reduced reduceProduct(double a, double angleFactor) {
  if (angleFactor == 1.0) return reduce(a, a);
  const long double x = static_cast<long double>(a) * angleFactor;
  return reduce(x, static_cast<double>(x));
}

}  // namespace

double sineRounded(double a, double angleFactor) {
  return sineOfReducedRounded(reduceProduct(a, angleFactor), false);
}

double cosineRounded(double a, double angleFactor) {
  return sineOfReducedRounded(reduceProduct(a, angleFactor), true);
}

double tangentRounded(double a, double angleFactor) {
  const Reduced x = reduceProduct(a, angleFactor);
  if (const std::optional<double> v = tangentSeriesRounded(x, false)) return *v;
  return roundedValue(x, nearTangent, wideTangent);
}

double cotangentRounded(double a, double angleFactor) {
  // The one angle whose sine is 0, the pole: ±infinity, as 1/±0.
  if (a == 0.0) return 1.0 / a;
  const Reduced x = reduceProduct(a, angleFactor);
  if (const std::optional<double> v = tangentSeriesRounded(x, true)) return *v;
  return roundedValue(x, nearCotangent, wideCotangent);
}

}  // namespace rovenda::math
