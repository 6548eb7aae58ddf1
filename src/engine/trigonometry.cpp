#include "engine/trigonometry.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/numeric.h"
#include "engine/trigonometry_series.h"

namespace rovenda {
namespace {

using namespace trigonometry_series;

constexpr long double kReducedUpTo = 0x1p28L;

// x = k pi/2 + r with |r| close to pi/4 at most; `quarter` is k mod 4.
struct Reduced {
  long double r;
  unsigned quarter;
};

// `nearX` is x rounded to double, which a caller may know without rounding.
Reduced reduce(long double x, double nearX) {
  if (!(std::fabs(x) <= kReducedUpTo)) return {x, 0};
  const double estimate = nearX * kTwoOverPi;
  const auto k = static_cast<std::int64_t>(estimate + (estimate < 0 ? -0.5 : 0.5));
  if (k == 0) return {x, 0};
  const auto kl = static_cast<long double>(k);
  const long double r = (((x - kl * kHalfPi1) - kl * kHalfPi2) - kl * kHalfPi3) - kl * kHalfPi4;
  return {r, static_cast<unsigned>(k) & 3u};
}

long double sineOfReduced(const Reduced& a) {
  switch (a.quarter) {
    case 0: return std::sin(a.r);
    case 1: return std::cos(a.r);
    case 2: return -std::sin(a.r);
    default: return -std::cos(a.r);
  }
}

long double cosineOfReduced(const Reduced& a) {
  switch (a.quarter) {
    case 0: return std::cos(a.r);
    case 1: return -std::sin(a.r);
    case 2: return -std::cos(a.r);
    default: return std::sin(a.r);
  }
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
// of the true value and the library's extended sine and cosine within 2^-63,
// so a double given here is the library's value rounded; about one value in
// 40 lies too close to the middle between two doubles and is left to the
// library.
std::optional<double> roundedWithin(long double v) {
  const long double slack = std::fabs(v) * kRoundingSlack;
  if (static_cast<double>(v - slack) != static_cast<double>(v + slack)) return std::nullopt;
  return static_cast<double>(v);
}

// sin r, or cos r for `cosine`, rounded, when the series decides it; a zero
// is left to the library, which keeps its sign.
std::optional<double> seriesRounded(long double r, bool cosine) {
  if (!(std::fabs(r) <= kSeriesUpTo) || r == 0.0L) return std::nullopt;
  return roundedWithin(cosine ? cosineSeries(r) : sineSeries(r));
}

// sin or cos of the reduced argument, rounded: sin(r + k pi/2) is sin r,
// cos r, -sin r or -cos r for k mod 4 = 0 to 3, and cos(x) = sin(x + pi/2).
double sineOfReducedRounded(const Reduced& a) {
  const std::optional<double> v = seriesRounded(a.r, (a.quarter & 1u) != 0);
  if (!v) return static_cast<double>(sineOfReduced(a));
  return a.quarter < 2 ? *v : -*v;
}

// a × f reduced; with f = 1 the product is a itself, known without a step.
Reduced reduceProduct(double a, double angleFactor) {
  if (angleFactor == 1.0) return reduce(a, a);
  const long double x = static_cast<long double>(a) * angleFactor;
  return reduce(x, static_cast<double>(x));
}

}  // namespace

double sineRounded(double a, double angleFactor) {
  return sineOfReducedRounded(reduceProduct(a, angleFactor));
}

double cosineRounded(double a, double angleFactor) {
  Reduced x = reduceProduct(a, angleFactor);
  x.quarter = (x.quarter + 1) & 3u;  // cos x = sin(x + pi/2)
  return sineOfReducedRounded(x);
}

long double sineOf(long double x) { return sineOfReduced(reduce(x, static_cast<double>(x))); }

long double cosineOf(long double x) { return cosineOfReduced(reduce(x, static_cast<double>(x))); }

long double tangentOf(long double x) {
  const Reduced a = reduce(x, static_cast<double>(x));
  const long double t = std::tan(a.r);
  return (a.quarter & 1u) == 0 ? t : -1.0L / t;
}

long double cotangentOf(long double x) {
  const Reduced a = reduce(x, static_cast<double>(x));
  const long double sine = sineOfReduced(a);
  if (sine == 0.0L) failCalculation();
  return cosineOfReduced(a) / sine;
}

}  // namespace rovenda
