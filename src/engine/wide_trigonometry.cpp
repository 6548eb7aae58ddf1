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
  const long double steps = std::nearbyint(std::fabs(r.hi) * 64.0L);
  const bool negative = r.hi < 0.0L;
  const Wide magnitude = negative ? -r : r;
  const SineCosine small = ofSmall(magnitude + -(steps / 64.0L));
  if (steps == 0.0L) return {negative ? -small.sine : small.sine, small.cosine};
  const auto& at = math_tables::kSinesCosines[static_cast<std::size_t>(steps)];
  const Wide sine = at.sine * small.cosine + at.cosine * small.sine;
  const Wide cosine = at.cosine * small.cosine - at.sine * small.sine;
  return {negative ? -sine : sine, cosine};
}

// sin and cos of the argument: sin(r + k pi/2) is sin r, cos r, -sin r and
// -cos r for k mod 4 = 0 to 3, and cos(r + k pi/2) is sin(r + (k + 1) pi/2).
SineCosine ofArgument(const WideReduced& a) {
  const SineCosine v = ofReduced(a.r);
  switch (a.quarter) {
    case 0: return v;
    case 1: return {v.cosine, -v.sine};
    case 2: return {-v.sine, -v.cosine};
    default: return {-v.cosine, v.sine};
  }
}

}  // namespace

Wide wideSine(const WideReduced& a) { return ofArgument(a).sine; }

Wide wideCosine(const WideReduced& a) { return ofArgument(a).cosine; }

Wide wideTangent(const WideReduced& a) {
  const SineCosine v = ofArgument(a);
  if (v.sine.hi == 0.0L) return v.sine;  // keeps the sign of a zero
  return v.sine / v.cosine;
}

Wide wideCotangent(const WideReduced& a) {
  const SineCosine v = ofArgument(a);
  if (v.sine.hi == 0.0L) return {1.0L / v.sine.hi, 0.0L};
  return v.cosine / v.sine;
}

}  // namespace rovenda
