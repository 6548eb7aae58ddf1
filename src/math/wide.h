#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

// Numbers in about 128 significant bits: the unevaluated sum hi + lo of two
// extended (64-bit significand) values, with |lo| at most half an extended
// unit in the last place of hi, so that hi is the sum rounded to extended.
// The sums and products below are exact where named so and otherwise within
// about 2^-124 of their value: what the engine's own elementary functions
// compute in, so that their extended and double results come out correctly
// rounded.
namespace rovenda::math {

struct Wide {
  long double hi;
  long double lo;
};

static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended long double");

// The nearest whole number, ties to even, for |v| below 2^62: adding and
// taking away 1.5 × 2^63 leaves no fraction bits. Much quicker than the
// library's nearbyint, which saves and restores the floating-point state.
inline long double nearestWhole(long double v) { return (v + 0x1.8p63L) - 0x1.8p63L; }

// A whole number of magnitude below 2^53 as an integer, through double
// (quicker than a direct conversion, which switches the x87 rounding mode).
inline long long wholeToInteger(long double w) {
  return static_cast<long long>(static_cast<double>(w));
}

// 2^e for e within the extended range, made from its bits: a double's
// where it has one, else an extended one (a significand of 1 with its
// explicit leading bit, and the biased exponent).
inline long double powerOfTwo(int e) {
  if (e >= -1022 && e <= 1023) {
    const std::uint64_t bits = static_cast<std::uint64_t>(e + 1023) << 52;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  const std::uint64_t significand = std::uint64_t{1} << 63;
  const auto biased = static_cast<std::uint16_t>(e + 16383);
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, sizeof significand);
  std::memcpy(bytes + sizeof significand, &biased, sizeof biased);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

// x = 2^e × m with m from 1 up to 2 for normal x: e and the significand's
// 64 bits.
struct Binary {
  int exponent;
  std::uint64_t significand;
};
inline Binary binaryOf(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof x);
  std::uint64_t significand;
  std::uint16_t biased;
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&biased, bytes + sizeof significand, sizeof biased);
  return {(biased & 0x7fff) - 16383, significand};
}

// a + b exactly, for |a| >= |b| (or a = 0).
inline Wide orderedExactSum(long double a, long double b) {
  const long double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly, in any order.
inline Wide exactSum(long double a, long double b) {
  const long double s = a + b;
  const long double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a split into two halves of 32 significant bits, whose products are exact.
inline Wide halves(long double a) {
  const long double c = 0x1.00000001p32L * a;
  const long double hi = c - (c - a);
  return {hi, a - hi};
}

// a × b exactly (for products far from overflow and underflow).
inline Wide exactProduct(long double a, long double b) {
  const long double p = a * b;
  const Wide x = halves(a);
  const Wide y = halves(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

inline Wide operator-(Wide a) { return {-a.hi, -a.lo}; }

inline Wide operator+(Wide a, Wide b) {
  const Wide s = exactSum(a.hi, b.hi);
  const Wide t = exactSum(a.lo, b.lo);
  const Wide u = orderedExactSum(s.hi, s.lo + t.hi);
  return orderedExactSum(u.hi, u.lo + t.lo);
}

inline Wide operator+(Wide a, long double b) {
  const Wide s = exactSum(a.hi, b);
  return orderedExactSum(s.hi, s.lo + a.lo);
}

inline Wide operator-(Wide a, Wide b) { return a + -b; }

inline Wide operator*(Wide a, long double b) {
  const Wide p = exactProduct(a.hi, b);
  return orderedExactSum(p.hi, p.lo + a.lo * b);
}

inline Wide operator*(Wide a, Wide b) {
  const Wide p = exactProduct(a.hi, b.hi);
  return orderedExactSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline Wide operator/(Wide a, Wide b) {
  const long double q = a.hi / b.hi;
  const Wide rest = a - b * q;
  return orderedExactSum(q, rest.hi / b.hi);
}

// a / b for extended a and b, to the width of a Wide.
inline Wide quotient(long double a, long double b) { return Wide{a, 0.0L} / Wide{b, 0.0L}; }

// The value times 2^e, exactly (away from overflow and underflow).
inline Wide scaled(Wide a, int e) {
  const long double factor = powerOfTwo(e);
  return {a.hi * factor, a.lo * factor};
}

// hi + lo rounded to the nearest double, ties to even: hi rounded, except
// where hi lies right between two doubles (d + 2 (hi - d), exact in
// extended, is then the other one) and lo says on which side of it the value
// is.
inline double roundedToDouble(Wide a) {
  const double d = static_cast<double>(a.hi);
  const long double off = a.hi - d;  // exact: both are extended
  if (off == 0.0L || a.lo == 0.0L || !std::isfinite(d)) return d;
  const long double other = d + 2.0L * off;
  if (static_cast<double>(other) != other) return d;
  return (a.lo > 0.0L) == (off > 0.0L) ? static_cast<double>(other) : d;
}

// The double that every value within |v| × relativeSlack of v rounds to, or
// nothing when they round to different doubles: a value known that closely
// rounds to it. That is when v's distance from its nearest double d,
// (hi - d) + lo, is below half the step to d's neighbour on that side by
// more than the slack. A zero is itself.
inline std::optional<double> roundedWithin(Wide v, long double relativeSlack) {
  const double d = static_cast<double>(v.hi);
  if (v.hi == 0.0L) return d;  // with its sign
  if (!std::isfinite(d)) return std::nullopt;
  const long double off = (v.hi - d) + v.lo;
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  const int field = static_cast<int>((bits >> 52) & 0x7ff);
  const bool belowPowerOfTwo =
      (bits & 0xfffffffffffffu) == 0 && field > 1 && (off < 0.0L) == (d > 0.0);
  const long double halfStep =
      powerOfTwo((field > 0 ? field : 1) - 1076 - (belowPowerOfTwo ? 1 : 0));
  if (!(std::fabs(off) + std::fabs(v.hi) * relativeSlack < halfStep)) return std::nullopt;
  return d;
}

// A value correctly rounded: near() where that, within |near()| ×
// relativeSlack of the true value, decides the double, else precise().
template <class Near, class Precise>
double roundedFrom(Near near, Precise precise, long double relativeSlack) {
  if (const std::optional<double> v = roundedWithin(near(), relativeSlack)) return *v;
  return roundedToDouble(precise());
}

}  // namespace rovenda::math
