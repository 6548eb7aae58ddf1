#include "engine/wide_exponential.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/math_tables.h"
#include "engine/wide_polynomial.h"

namespace rovenda {
namespace {

using namespace math_tables;

// x = 2^exponent × m with m between sqrt(1/2) and sqrt(2), and ln m.
struct SplitLogarithm {
  int exponent;
  Wide lnOfSignificand;
};

// ln m for m = c (1 + u), c = 1 + j/64 the nearest step, from a table, and
// ln(1 + u) = 2 atanh v, v = (m - c)/(m + c), |v| <= 2^-7.5, by its series
// 2v (1 + v^2/3 + v^4/5 + ...), whose first term left out is below 2^-124.
SplitLogarithm splitLogarithm(long double x) {
  int exponent = 0;
  long double m = std::frexp(x, &exponent);
  if (m < 0x1.6a09e667f3bcc908p-1L) {  // sqrt(1/2)
    m *= 2.0L;
    --exponent;
  }
  const long double steps = std::nearbyint((m - 1.0L) * 64.0L);
  const long double c = 1.0L + steps / 64.0L;
  const Wide v = Wide{m - c, 0.0L} / exactSum(m, c);  // m - c is exact
  const Wide series =
      widePolynomial(v * v, 7, 4, [](std::size_t k) { return kInverseOdds[k]; });
  const auto index = static_cast<std::size_t>(static_cast<int>(steps) - kLogarithmFirstStep);
  return {exponent, kLogarithms[index] + v * series * 2.0L};
}

}  // namespace

// y = (64 n + j) ln2/64 + s with |s| <= ln2/128, so e^y = 2^n 2^(j/64) e^s,
// 2^(j/64) from a table and e^s by its Taylor series, whose first term left
// out is below 2^-124.
Wide wideExponential(Wide y) {
  if (y.hi > 710.0L) return {std::numeric_limits<long double>::infinity(), 0.0L};
  if (y.hi < -746.0L) return {0.0L, 0.0L};
  const long double k = std::nearbyint(y.hi / kLn2Over64Head);
  // |k| < 2^17, so k times the head is exact, and so is y.hi less it.
  const Wide s = (Wide{y.hi - k * kLn2Over64Head, 0.0L} + y.lo) - kLn2Over64Tail * k;
  const Wide es = widePolynomial(s, 12, 6, [](std::size_t i) { return kInverseFactorials[i]; });
  const auto steps = static_cast<long long>(k);
  const long long j = steps & 63;
  return scaled(kPowersOfTwo[static_cast<std::size_t>(j)] * es, static_cast<int>((steps - j) / 64));
}

Wide wideLogarithm(long double x) {
  const SplitLogarithm l = splitLogarithm(x);
  return kLn2 * static_cast<long double>(l.exponent) + l.lnOfSignificand;
}

Wide wideLog2(long double x) {
  const SplitLogarithm l = splitLogarithm(x);
  return l.lnOfSignificand * kLog2OfE + static_cast<long double>(l.exponent);
}

}  // namespace rovenda
