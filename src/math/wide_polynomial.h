#pragma once

#include <array>
#include <cstddef>

#include "math/wide.h"

namespace rovenda::math {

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

// c(0) + c(1) x + ... + c(degree) x^degree by Horner's rule: the terms from
// c(wideFrom) on, each small enough that extended precision keeps it within
// 2^-120 of the sum, are summed in extended, the rest in Wide. c(k) gives a
// Wide.
template <class Coefficient>
Wide widePolynomial(Wide x, std::size_t degree, std::size_t wideFrom, Coefficient c) {
  long double tail = c(degree).hi;
  for (std::size_t k = degree; k-- > wideFrom;) tail = c(k).hi + x.hi * tail;
  Wide sum{tail, 0.0L};
  for (std::size_t k = wideFrom; k-- > 0;) sum = c(k) + x * sum;
  return sum;
}

}  // namespace rovenda::math
