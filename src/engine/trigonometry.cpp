#include "engine/trigonometry.h"

#include <cmath>
#include <cstdint>

#include "engine/numeric.h"

namespace rovenda {
namespace {

// pi/2 in four pieces; the first three have at most 32 significant bits, so
// k times each of them is exact for |k| below 2^28.
constexpr long double kHalfPi1 = 0x1.921fb544p+0L;
constexpr long double kHalfPi2 = 0x1.0b4611a0p-34L;
constexpr long double kHalfPi3 = 0x1.898cc516p-64L;
constexpr long double kHalfPi4 = 0x1.01b839a252049c10p-96L;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr long double kReducedUpTo = 0x1p28L;

// x = k pi/2 + r with |r| close to pi/4 at most; `quarter` is k mod 4.
struct Reduced {
  long double r;
  unsigned quarter;
};

Reduced reduce(long double x) {
  if (!(std::fabs(x) <= kReducedUpTo)) return {x, 0};
  const double estimate = static_cast<double>(x) * kTwoOverPi;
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

}  // namespace

long double sineOf(long double x) { return sineOfReduced(reduce(x)); }

long double cosineOf(long double x) { return cosineOfReduced(reduce(x)); }

long double tangentOf(long double x) {
  const Reduced a = reduce(x);
  const long double t = std::tan(a.r);
  return (a.quarter & 1u) == 0 ? t : -1.0L / t;
}

long double cotangentOf(long double x) {
  const Reduced a = reduce(x);
  const long double sine = sineOfReduced(a);
  if (sine == 0.0L) failCalculation();
  return cosineOfReduced(a) / sine;
}

}  // namespace rovenda
