#include "math/exponential.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "math/tables.h"
#include "math/wide_polynomial.h"

namespace rovenda::math {
namespace {

using namespace tables;

// The near values' steps are inlined where the rounded values take them:
// they are the powers' whole work, and the pairs stay in registers.

// How close to the true value the near values are taken to be, relative:
// e^x's, and ln x's, whose v is known to 2^-63 only.
constexpr long double kNearSlack = 0x1p-67L;
constexpr long double kNearLogarithmSlack = 0x1p-61L;

// 1/2!, 1/3!, ... 1/7!: e^s - 1 = s + s^2 (1/2! + s/3! + ...), the next
// term below 2^-75 of it for |s| <= ln2/128.
constexpr std::array<long double, 6> kExponentialTail = [] {
  std::array<long double, 6> c{};
  long double factorial = 1.0L;
  for (std::size_t i = 0; i < c.size(); ++i)
    c[i] = 1.0L / (factorial *= static_cast<long double>(i + 2));
  return c;
}();

// 1/3, 1/5, 1/7, 1/9: atanh v = v + v w (1/3 + w/5 + ...), w = v^2; w^4/9 is
// the last term above 2^-78 of v for |v| <= 2^-7.5.
constexpr std::array<long double, 4> kAtanhTail = {1.0L / 3.0L, 1.0L / 5.0L, 1.0L / 7.0L,
                                                   1.0L / 9.0L};

// 64 / ln 2, rounded: how many steps of ln2/64 make y, nearly.
constexpr long double kStepsPerUnit = 0x2e2a8eca5705fc2fp-55L;

// x = 2^exponent × c (1 + v)/(1 - v): c = 1 + j/64 the step nearest to the
// significand m (between sqrt(1/2) and sqrt(2)), v = (m - c)/(m + c),
// |v| <= 2^-7.5. Then ln x = exponent ln 2 + ln c + 2 atanh v, ln c from a
// table and atanh v by its series v (1 + v^2/3 + v^4/5 + ...).
struct SplitLogarithm {
  int exponent;
  Wide lnOfStep;
  Wide v;
};

// The e of x = 2^e m, 1 <= m < 2, for x > 0 a double's value or a sum of
// such (so a normal extended): read from x rounded to double where that is
// a normal double, one less where the rounding went up to a power of two.
[[gnu::always_inline]] inline int binaryExponent(long double x) {
  const double d = static_cast<double>(x);
  if (!(d >= 0x1p-1022 && d <= 0x1.fffffffffffffp1023)) return binaryOf(x).exponent;
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  const int e = static_cast<int>(bits >> 52) - 1023;
  return x < d && (bits & 0xfffffffffffffu) == 0 ? e - 1 : e;
}

[[gnu::always_inline]] inline  // v in Wide precision for `wide`, else in extended (v.lo = 0).
    SplitLogarithm
    splitLogarithm(long double x, bool wide) {
  int exponent = binaryExponent(x);
  long double m = x * powerOfTwo(-exponent);
  if (m > 0x1.6a09e667f3bcc908p0L) {  // sqrt(2)
    m *= 0.5L;
    ++exponent;
  }
  const long double steps = nearestWhole((m - 1.0L) * 64.0L);
  const long double c = 1.0L + steps / 64.0L;
  const auto index = static_cast<std::size_t>(wholeToInteger(steps) - kLogarithmFirstStep);
  const long double d = m - c;  // exact
  return {exponent, kLogarithms[index],
          wide ? Wide{d, 0.0L} / exactSum(m, c) : Wide{d / (m + c), 0.0L}};
}

// 2 atanh v, its series' first term left out below 2^-124 of it.
Wide wideAtanhTwice(Wide v) {
  return v * widePolynomial(v * v, 7, 4, [](std::size_t k) { return kInverseOdds[k]; }) * 2.0L;
}

// ln x within 2^-69 absolute (relative 2^-62 near x = 1): v and the terms
// after 2v in extended, ln 2 in a head of 47 bits (whose product with the
// exponent is exact) and a tail.
[[gnu::always_inline]] inline Wide nearLogarithmOf(const SplitLogarithm& l) {
  const long double v = l.v.hi;
  const long double w = v * v;
  const long double rest = polynomial(kAtanhTail, w);
  const auto e = static_cast<long double>(l.exponent);
  // |e ln 2| >= ln 2 > |ln c| >= ln(65/64) > |2v| unless e = 0 or c = 1.
  const Wide head = orderedExactSum(e * (64.0L * kLn2Over64Head), l.lnOfStep.hi);
  const long double tail = e * (64.0L * kLn2Over64Tail.hi) + l.lnOfStep.lo + 2.0L * v * w * rest;
  return orderedExactSum(head.hi, head.lo + (tail + 2.0L * v));
}

// y = (64 n + j) ln2/64 + s with |s| <= ln2/128, so e^y = 2^n 2^(j/64) e^s,
// 2^(j/64) from a table.
struct SplitExponential {
  int n;
  std::size_t j;
  long double k;
  long double rest;  // y.hi less k ln2/64's head, exactly
};

[[gnu::always_inline]] inline SplitExponential splitExponential(Wide y) {
  const long double k = nearestWhole(y.hi * kStepsPerUnit);
  // |k| < 2^17, so k times the head is exact, and so is y.hi less it.
  const long long steps = wholeToInteger(k);
  const long long j = steps & 63;
  return {static_cast<int>((steps - j) / 64), static_cast<std::size_t>(j), k,
          y.hi - k * kLn2Over64Head};
}

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// Where e^y is no double and rounds to none: 0 below, infinite above; and
// at NaN.
bool beyondDoubles(Wide y) { return !(y.hi >= -746.0L && y.hi <= 710.0L); }
Wide limitOf(Wide y) {
  if (std::isnan(y.hi)) return y;
  return {y.hi > 0.0L ? kInfinity : 0.0L, 0.0L};
}

// Whether ln x is a finite number: x above 0 and finite.
bool hasLogarithm(long double x) { return x > 0.0L && x < kInfinity; }

// ln x where that is no finite number: -infinity at ±0, +infinity at
// +infinity, NaN below 0 and at NaN.
long double logarithmBeyond(long double x) {
  if (x == 0.0L) return -kInfinity;
  return x > 0.0L ? x : kNaN;
}

// e^s - 1 = s + s^2 (1/2! + s/3! + ...) in extended, within 2^-71 of e^s.
[[gnu::always_inline]] inline long double exponentialLessOne(const SplitExponential& e,
                                                             long double yLo) {
  const long double s = (e.rest + yLo) - e.k * kLn2Over64Tail.hi;
  return s + s * s * polynomial(kExponentialTail, s);
}

[[gnu::always_inline]] inline Wide nearExponential(Wide y) {
  if (beyondDoubles(y)) return limitOf(y);
  const SplitExponential e = splitExponential(y);
  const Wide& step = kPowersOfTwo[e.j];
  return scaled(orderedExactSum(step.hi, step.lo + step.hi * exponentialLessOne(e, y.lo)), e.n);
}

// base^exponent in extended alone, within 2^-62.5 (1 + |exponent|) of it
// (relative). With base = 2^e m, P = exponent e (exact: 53 bits times at most
// 11) and z = exponent ln m (|ln m| <= 1/2), the steps of ln2/64 in
// y = P ln 2 + z are k = nearest(64 P + z 64/ln2), and the rest
// s = (64 P - k) ln2/64 + z, so that the large part of y is never rounded.
[[gnu::always_inline]] inline long double quickPower(const SplitLogarithm& l, double exponent) {
  const long double v = l.v.hi;
  const long double w = v * v;
  const long double lnM =
      l.lnOfStep.hi + ((l.lnOfStep.lo + 2.0L * v * w * polynomial(kAtanhTail, w)) + 2.0L * v);
  const long double z = exponent * lnM;
  const long double p64 = 64.0L * exponent * static_cast<long double>(l.exponent);
  const long double steps = p64 + z * kStepsPerUnit;
  if (!(std::fabs(steps) < 0x1p17L)) {  // |y| beyond 1400: 0 or no double
    return steps < 0.0L ? 0.0L : std::numeric_limits<long double>::infinity();
  }
  const long double k = nearestWhole(steps);
  const long double s = (p64 - k) * (kLn2.hi / 64.0L) + z;
  const long double em1 = s + s * s * polynomial(kExponentialTail, s);
  const long long whole = wholeToInteger(k);
  const long long j = whole & 63;
  const Wide& step = kPowersOfTwo[static_cast<std::size_t>(j)];
  return (step.hi + (step.lo + step.hi * em1)) * powerOfTwo(static_cast<int>((whole - j) / 64));
}

[[gnu::always_inline]] inline Wide nearLogarithm(long double x) {
  return nearLogarithmOf(splitLogarithm(x, false));
}

// 0^y, or no power of a negative base.
double powerOfZeroOrLess(double base, double exponent) {
  if (base != 0.0) return kNaN;
  return exponent > 0.0 ? 0.0 : exponent < 0.0 ? kInfinity : 1.0;
}

// factor × ln x for x whose ln is finite, factor above 0. Inlined in its
// two callers, which test x first: a test in here costs ln a third of its
// speed.
[[gnu::always_inline]] inline double scaledLogarithmRounded(long double x, Wide factor) {
  if (factor.hi == 1.0L && factor.lo == 0.0L) {  // ln itself: no product
    return roundedFrom([&] { return nearLogarithm(x); }, [&] { return wideLogarithm(x); },
                       kNearLogarithmSlack);
  }
  return roundedFrom([&] { return nearLogarithm(x) * factor; },
                     [&] { return wideLogarithm(x) * factor; }, kNearLogarithmSlack);
}

}  // namespace

// e^s by its Taylor series, whose first term left out is below 2^-124.
Wide wideExponential(Wide y) {
  if (beyondDoubles(y)) return limitOf(y);
  const SplitExponential e = splitExponential(y);
  const Wide s = (Wide{e.rest, 0.0L} + y.lo) - kLn2Over64Tail * e.k;
  const Wide es = widePolynomial(s, 12, 6, [](std::size_t i) { return kInverseFactorials[i]; });
  return scaled(kPowersOfTwo[e.j] * es, e.n);
}

Wide wideLogarithm(long double x) {
  const SplitLogarithm l = splitLogarithm(x, true);
  return kLn2 * static_cast<long double>(l.exponent) + (l.lnOfStep + wideAtanhTwice(l.v));
}

Wide wideLog2(long double x) {
  const SplitLogarithm l = splitLogarithm(x, true);
  return (l.lnOfStep + wideAtanhTwice(l.v)) * kLog2OfE + static_cast<long double>(l.exponent);
}

double exponentialRounded(long double x) {
  const Wide y{x, 0.0L};
  return roundedFrom([&] { return nearExponential(y); }, [&] { return wideExponential(y); },
                     kNearSlack);
}

double logarithmRounded(long double x, long double factor) {
  if (!hasLogarithm(x)) return static_cast<double>(factor * logarithmBeyond(x));
  return scaledLogarithmRounded(x, Wide{factor, 0.0L});
}

double decimalLogarithmRounded(long double x) {
  if (!hasLogarithm(x)) return static_cast<double>(logarithmBeyond(x));
  return scaledLogarithmRounded(x, kLog10OfE);
}

// The near logarithms are within 2^-62 of theirs (relative), so their
// quotient within 2^-60.9.
double logarithmRatioRounded(long double x, long double base) {
  // 1 is the one base whose ln is 0.
  if (!hasLogarithm(x) || !hasLogarithm(base) || base == 1.0L) return kNaN;
  return roundedFrom([&] { return nearLogarithm(x) / nearLogarithm(base); },
                     [&] { return wideLogarithm(x) / wideLogarithm(base); }, 0x1p-59L);
}

// First in extended alone, with a slack of 2^2.5 times its bound; then the
// near logarithm, within 2^-69 absolute, so y within |exponent| 2^-69, with
// a slack of 8 times that beside the near exponential's own.
double powerRounded(double base, double exponent) {
  if (!(base > 0.0)) return powerOfZeroOrLess(base, exponent);
  const SplitLogarithm l = splitLogarithm(base, false);
  const long double quickSlack = 0x1p-60L * (1.0L + std::fabs(exponent));
  if (const auto v = roundedWithin(Wide{quickPower(l, exponent), 0.0L}, quickSlack)) return *v;
  const long double slack = kNearSlack + std::fabs(exponent) * 0x1p-66L;
  return roundedFrom([&] { return nearExponential(nearLogarithmOf(l) * exponent); },
                     [&] { return wideExponential(wideLogarithm(base) * exponent); }, slack);
}

}  // namespace rovenda::math
