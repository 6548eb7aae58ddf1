#include "engine/trigonometry.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/argument_reduction.h"
#include "engine/numeric.h"
#include "engine/trigonometry_series.h"
#include "engine/wide.h"
#include "engine/wide_trigonometry.h"

namespace rovenda {
namespace {

using namespace trigonometry_series;

constexpr long double kReducedUpTo = 0x1p28L;

// x = k pi/2 + r with |r| close to pi/4 at most; `quarter` is k mod 4. The
// argument itself goes along for the values that need it reduced exactly.
struct Reduced {
  long double r;
  unsigned quarter;
  long double x;
};

// Up to 2^28 by pi/2 in four pieces (Cody and Waite's way), r within 2^-62.4
// of the true remainder; beyond, by the bits of 2/pi, r the true remainder
// rounded. `nearX` is x rounded to double, which a caller may know without
// rounding.
Reduced reduce(long double x, double nearX) {
  if (!(std::fabs(x) <= kReducedUpTo)) {
    const WideReduced w = reduceByBits(x);
    return {w.r.hi, w.quarter, x};
  }
  const double estimate = nearX * kTwoOverPi;
  const auto k = static_cast<std::int64_t>(estimate + (estimate < 0 ? -0.5 : 0.5));
  if (k == 0) return {x, 0, x};
  const auto kl = static_cast<long double>(k);
  const long double r = (((x - kl * kHalfPi1) - kl * kHalfPi2) - kl * kHalfPi3) - kl * kHalfPi4;
  return {r, static_cast<unsigned>(k) & 3u, x};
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

// Sum of c[i] z^i by Estrin's scheme: pairs c[2i] + c[2i+1] z, then pairs of
// those with z^2, and so on; a chain of a few steps where Horner's has N.
template <std::size_t N>
long double polynomial(std::array<long double, N> c, long double z) {
  for (std::size_t n = N; n > 1; n = (n + 1) / 2) {
    for (std::size_t i = 0; i < n / 2; ++i) c[i] = c[2 * i] + c[2 * i + 1] * z;
    if (n % 2 != 0) c[n / 2] = c[n - 1];
    z *= z;
  }
  return c[0];
}

long double sineSeries(long double r) { return r * polynomial(kSineSeries, r * r); }

long double cosineSeries(long double r) { return polynomial(kCosineSeries, r * r); }

// The double that every value within kRoundingSlack of v (relative) rounds to, or
// nothing when they round to different doubles. The series is within 2^-61.4
// of the true value, so a double given here is the true value rounded; about
// one value in 40 lies too close to the middle between two doubles and is
// worked out in Wide precision.
std::optional<double> roundedWithin(long double v) {
  const long double slack = std::fabs(v) * kRoundingSlack;
  if (static_cast<double>(v - slack) != static_cast<double>(v + slack)) return std::nullopt;
  return static_cast<double>(v);
}

// sin r, or cos r for `cosine`, rounded, when the series decides it; a zero
// is left to the Wide path, which keeps its sign.
std::optional<double> seriesRounded(long double r, bool cosine) {
  if (!(std::fabs(r) <= kSeriesUpTo) || r == 0.0L) return std::nullopt;
  return roundedWithin(cosine ? cosineSeries(r) : sineSeries(r));
}

// sin or cos of the reduced argument, rounded: sin(r + k pi/2) is sin r,
// cos r, -sin r or -cos r for k mod 4 = 0 to 3, and cos(x) = sin(x + pi/2).
double sineOfReducedRounded(const Reduced& a, bool cosine) {
  const unsigned quarter = (a.quarter + (cosine ? 1u : 0u)) & 3u;
  const std::optional<double> v = seriesRounded(a.r, (quarter & 1u) != 0);
  if (v) return quarter < 2 ? *v : -*v;
  const WideReduced exact = reduceByBits(a.x);
  return roundedToDouble(cosine ? wideCosine(exact) : wideSine(exact));
}

Wide cotangentWide(long double x) {
  if (x == 0.0L) failCalculation();  // the one angle whose sine is 0
  return wideCotangent(reduceByBits(x));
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
  return roundedToDouble(wideTangent(reduceByBits(static_cast<long double>(a) * angleFactor)));
}

double cotangentRounded(double a, double angleFactor) {
  return roundedToDouble(cotangentWide(static_cast<long double>(a) * angleFactor));
}

long double sineOf(long double x) { return wideSine(reduceByBits(x)).hi; }

long double cosineOf(long double x) { return wideCosine(reduceByBits(x)).hi; }

long double tangentOf(long double x) { return wideTangent(reduceByBits(x)).hi; }

long double cotangentOf(long double x) { return cotangentWide(x).hi; }

}  // namespace rovenda
