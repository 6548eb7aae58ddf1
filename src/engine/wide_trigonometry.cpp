#include "engine/wide_trigonometry.h"

#include <cmath>
#include <cstddef>

#include "engine/math_tables.h"
#include "engine/wide_polynomial.h"

namespace rovenda {
namespace {

using math_tables::kInverseFactorials;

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
  const auto& at = math_tables::kSinesCosines[static_cast<std::size_t>(wholeToInteger(steps))];
  const Wide sine = at.sine * small.cosine + at.cosine * small.sine;
  const Wide cosine = at.cosine * small.cosine - at.sine * small.sine;
  return {negative ? -sine : sine, cosine};
}

// sin r and cos r for |r| <= 0.8 given within 2^-100, within 2^-72 of the
// true values, quicker: the same steps as ofReduced, with the series of b in
// extended (their terms after b and 1 are below 2^-14) and the products of
// the table's values with them exact where their rounding would count.
SineCosine nearOfReduced(Wide r) {
  if (r.hi == 0.0L) return {r, {1.0L, 0.0L}};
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
  const Wide sineB = orderedExactSum(b.hi, b.lo + b.hi * z * sinePart);
  const long double cosineB1 = z * cosinePart;
  if (steps == 0.0L) {
    return {negative ? -sineB : sineB, orderedExactSum(1.0L, cosineB1)};
  }
  const auto& at = math_tables::kSinesCosines[static_cast<std::size_t>(wholeToInteger(steps))];
  // sin(a + b) = S + (S (cos b - 1) + C sin b), cos(a + b) = C + (C (cos b - 1) - S sin b).
  const Wide cSinB = exactProduct(at.cosine.hi, sineB.hi);
  const Wide sSinB = exactProduct(at.sine.hi, sineB.hi);
  Wide sine = exactSum(at.sine.hi, cSinB.hi);
  sine.lo += cSinB.lo + at.sine.lo + at.sine.hi * cosineB1 + at.cosine.hi * sineB.lo +
             at.cosine.lo * sineB.hi;
  Wide cosine = exactSum(at.cosine.hi, -sSinB.hi);
  cosine.lo += -sSinB.lo + at.cosine.lo + at.cosine.hi * cosineB1 - at.sine.hi * sineB.lo -
               at.sine.lo * sineB.hi;
  sine = orderedExactSum(sine.hi, sine.lo);
  cosine = orderedExactSum(cosine.hi, cosine.lo);
  return {negative ? -sine : sine, cosine};
}

// sin and cos of the argument: sin(r + k pi/2) is sin r, cos r, -sin r and
// -cos r for k mod 4 = 0 to 3, and cos(r + k pi/2) is sin(r + (k + 1) pi/2).
template <SineCosine (*OfReduced)(Wide)>
SineCosine ofArgument(const WideReduced& a) {
  const SineCosine v = OfReduced(a.r);
  switch (a.quarter) {
    case 0: return v;
    case 1: return {v.cosine, -v.sine};
    case 2: return {-v.sine, -v.cosine};
    default: return {-v.cosine, v.sine};
  }
}

template <SineCosine (*OfReduced)(Wide)>
Wide tangent(const WideReduced& a) {
  const SineCosine v = ofArgument<OfReduced>(a);
  if (v.sine.hi == 0.0L) return v.sine;  // keeps the sign of a zero
  return v.sine / v.cosine;
}

template <SineCosine (*OfReduced)(Wide)>
Wide cotangent(const WideReduced& a) {
  const SineCosine v = ofArgument<OfReduced>(a);
  if (v.sine.hi == 0.0L) return {1.0L / v.sine.hi, 0.0L};
  return v.cosine / v.sine;
}

}  // namespace

Wide wideSine(const WideReduced& a) { return ofArgument<ofReduced>(a).sine; }
Wide wideCosine(const WideReduced& a) { return ofArgument<ofReduced>(a).cosine; }
Wide wideTangent(const WideReduced& a) { return tangent<ofReduced>(a); }
Wide wideCotangent(const WideReduced& a) { return cotangent<ofReduced>(a); }

Wide nearSine(const WideReduced& a) { return ofArgument<nearOfReduced>(a).sine; }
Wide nearCosine(const WideReduced& a) { return ofArgument<nearOfReduced>(a).cosine; }
Wide nearTangent(const WideReduced& a) { return tangent<nearOfReduced>(a); }
Wide nearCotangent(const WideReduced& a) { return cotangent<nearOfReduced>(a); }

}  // namespace rovenda
