#pragma once

#include <cmath>

// Numbers in about 128 significant bits: the unevaluated sum hi + lo of two
// extended (64-bit significand) values, with |lo| at most half an extended
// unit in the last place of hi, so that hi is the sum rounded to extended.
// The sums and products below are exact where named so and otherwise within
// about 2^-124 of their value: what the engine's own elementary functions
// compute in, so that their extended and double results come out correctly
// rounded.
namespace rovenda {

struct Wide {
  long double hi;
  long double lo;
};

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
inline Wide scaled(Wide a, int e) { return {std::ldexp(a.hi, e), std::ldexp(a.lo, e)}; }

// hi + lo rounded to the nearest double, ties to even: hi rounded, except
// where hi lies right between two doubles and lo says on which side of it
// the value is.
inline double roundedToDouble(Wide a) {
  const double d = static_cast<double>(a.hi);
  if (!std::isfinite(d)) return d;
  const long double off = a.hi - d;  // exact: both are extended
  if (off == 0.0L || a.lo == 0.0L) return d;
  const double beyond = std::nextafter(d, off > 0.0L ? HUGE_VAL : -HUGE_VAL);
  if (2.0L * off != static_cast<long double>(beyond) - d) return d;
  return (a.lo > 0.0L) == (off > 0.0L) ? beyond : d;
}

}  // namespace rovenda
