#include "math/wide_trigonometry.h"

#include <cmath>
#include <cstddef>

#include "math/tables.h"
#include "math/wide_polynomial.h"

namespace rovenda::math {
namespace {

using tables::kInverseFactorials;

struct SineCosine {
  Wide sine;
  Wide cosine;
};

// sin b and cos b for |b| <= 1/128 (z = b^2 <= 2^-14) by their Taylor
// series, whose first terms left out are below 2^-130 of the value.
SineCosine ofSmall(Wide b) {
  const Wide z = b * b;
  const Wide sineOverB = widePolynomial(z, 6, 3, [](std::size_t k) {
    const Wide c = kInverseFactorials[2 * k + 1];
    return k % 2 == 0 ? c : -c;
  });
  const Wide cosine = widePolynomial(z, 7, 4, [](std::size_t k) {
    const Wide c = kInverseFactorials[2 * k];
    return k % 2 == 0 ? c : -c;
  });
  return {b * sineOverB, cosine};
}

// sin r and cos r for |r| <= 0.8: r = j/64 + b with |b| <= 1/128, and
// sin r = sin(j/64) cos b + cos(j/64) sin b, cos r = cos(j/64) cos b -
// sin(j/64) sin b, the values at j/64 from a table.
SineCosine ofReduced(Wide r) {
  if (r.hi == 0.0L) return {r, {1.0L, 0.0L}};  // keeps the sign of a zero
  const long double steps = nearestWhole(std::fabs(r.hi) * 64.0L);
  const bool negative = r.hi < 0.0L;
  const Wide magnitude = negative ? -r : r;
  const SineCosine small = ofSmall(magnitude + -(steps / 64.0L));
  if (steps == 0.0L) return {negative ? -small.sine : small.sine, small.cosine};
  const auto& at = tables::kSinesCosines[static_cast<std::size_t>(wholeToInteger(steps))];
  const Wide sine = at.sine * small.cosine + at.cosine * small.sine;
  const Wide cosine = at.cosine * small.cosine - at.sine * small.sine;
  return {negative ? -sine : sine, cosine};
}

// The near steps are inlined into their callers, so that the pairs stay in
// registers: they decide one sine in 40 of a table, the cosines too.

// sin r and cos r for |r| <= 0.8 given within 2^-100, within 2^-72 of the
// true values, quicker: the same steps as ofReduced, with the series of b in
// extended (their terms after b and 1 are below 2^-14) and the products of
// the table's values with them exact where their rounding would count.
// Either value alone is half the work of both.
struct NearSteps {
  bool negative;
  bool onStep;  // r = ±j/64 + b with j > 0
  Wide sineB;
  long double cosineB1;  // cos b - 1
  const tables::SineCosine* at;
};

[[gnu::always_inline]] inline NearSteps nearSteps(Wide r) {
  const long double steps = nearestWhole(std::fabs(r.hi) * 64.0L);
  const bool negative = r.hi < 0.0L;
  const Wide b = (negative ? -r : r) + -(steps / 64.0L);
  const long double z = b.hi * b.hi;
  auto coefficient = [](std::size_t n, std::size_t k) {
    const long double c = kInverseFactorials[n].hi;
    return k % 2 == 0 ? c : -c;
  };
  long double sinePart = coefficient(9, 4);     // sin b - b = b z (-1/3! + z/5! - ...)
  long double cosinePart = coefficient(10, 5);  // cos b - 1 = z (-1/2! + z/4! - ...)
  for (std::size_t k = 4; k-- > 1;) sinePart = coefficient(2 * k + 1, k) + z * sinePart;
  for (std::size_t k = 5; k-- > 1;) cosinePart = coefficient(2 * k, k) + z * cosinePart;
  return {negative, steps != 0.0L, orderedExactSum(b.hi, b.lo + b.hi * z * sinePart),
          z * cosinePart, &tables::kSinesCosines[static_cast<std::size_t>(wholeToInteger(steps))]};
}

// sin(a + b) = S + (S (cos b - 1) + C sin b).
[[gnu::always_inline]] inline Wide nearSineOfSteps(const NearSteps& n) {
  if (!n.onStep) return n.negative ? -n.sineB : n.sineB;
  const Wide& s = n.at->sine;
  const Wide& c = n.at->cosine;
  const Wide cSinB = exactProduct(c.hi, n.sineB.hi);
  Wide sine = exactSum(s.hi, cSinB.hi);
  sine.lo += cSinB.lo + s.lo + s.hi * n.cosineB1 + c.hi * n.sineB.lo + c.lo * n.sineB.hi;
  sine = orderedExactSum(sine.hi, sine.lo);
  return n.negative ? -sine : sine;
}

// cos(a + b) = C + (C (cos b - 1) - S sin b).
[[gnu::always_inline]] inline Wide nearCosineOfSteps(const NearSteps& n) {
  if (!n.onStep) return orderedExactSum(1.0L, n.cosineB1);
  const Wide& s = n.at->sine;
  const Wide& c = n.at->cosine;
  const Wide sSinB = exactProduct(s.hi, n.sineB.hi);
  Wide cosine = exactSum(c.hi, -sSinB.hi);
  cosine.lo += -sSinB.lo + c.lo + c.hi * n.cosineB1 - s.hi * n.sineB.lo - s.lo * n.sineB.hi;
  return orderedExactSum(cosine.hi, cosine.lo);
}

// Both, or either alone (half the work); r = 0 keeps its sign in the sine.
[[gnu::always_inline]] inline SineCosine nearOfReduced(Wide r) {
  if (r.hi == 0.0L) return {r, {1.0L, 0.0L}};
  const NearSteps n = nearSteps(r);
  return {nearSineOfSteps(n), nearCosineOfSteps(n)};
}

[[gnu::always_inline]] inline Wide nearSineOf(Wide r) {
  return r.hi == 0.0L ? r : nearSineOfSteps(nearSteps(r));
}

[[gnu::always_inline]] inline Wide nearCosineOf(Wide r) {
  return r.hi == 0.0L ? Wide{1.0L, 0.0L} : nearCosineOfSteps(nearSteps(r));
}

// sin of the argument alone: sin(r + k pi/2) is sin r, cos r, -sin r or
// -cos r for k mod 4 = 0 to 3.
[[gnu::always_inline]] inline Wide nearSineOfArgument(const WideReduced& a) {
  const Wide v = (a.quarter & 1u) == 0 ? nearSineOf(a.r) : nearCosineOf(a.r);
  return a.quarter < 2 ? v : -v;
}

// sin and cos of the argument: sin(r + k pi/2) is sin r, cos r, -sin r and
// -cos r for k mod 4 = 0 to 3, and cos(r + k pi/2) is sin(r + (k + 1) pi/2).
template <SineCosine (*OfReduced)(Wide)>
[[gnu::always_inline]] inline SineCosine ofArgument(const WideReduced& a) {
  const SineCosine v = OfReduced(a.r);
  switch (a.quarter) {
    case 0: return v;
    case 1: return {v.cosine, -v.sine};
    case 2: return {-v.sine, -v.cosine};
    default: return {-v.cosine, v.sine};
  }
}

template <SineCosine (*OfReduced)(Wide)>
[[gnu::always_inline]] inline Wide tangent(const WideReduced& a) {
  const SineCosine v = ofArgument<OfReduced>(a);
  if (v.sine.hi == 0.0L) return v.sine;  // keeps the sign of a zero
  return v.sine / v.cosine;
}

template <SineCosine (*OfReduced)(Wide)>
[[gnu::always_inline]] inline Wide cotangent(const WideReduced& a) {
  const SineCosine v = ofArgument<OfReduced>(a);
  if (v.sine.hi == 0.0L) return {1.0L / v.sine.hi, 0.0L};
  return v.cosine / v.sine;
}

}  // namespace

Wide wideSine(const WideReduced& a) { return ofArgument<ofReduced>(a).sine; }
Wide wideCosine(const WideReduced& a) { return ofArgument<ofReduced>(a).cosine; }
Wide wideTangent(const WideReduced& a) { return tangent<ofReduced>(a); }
Wide wideCotangent(const WideReduced& a) { return cotangent<ofReduced>(a); }

Wide nearSine(const WideReduced& a) { return nearSineOfArgument(a); }
Wide nearCosine(const WideReduced& a) {
  return nearSineOfArgument({a.r, (a.quarter + 1) & 3u});  // cos x = sin(x + pi/2)
}
Wide nearTangent(const WideReduced& a) { return tangent<nearOfReduced>(a); }
Wide nearCotangent(const WideReduced& a) { return cotangent<nearOfReduced>(a); }

}  // namespace rovenda::math
