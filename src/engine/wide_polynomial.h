#pragma once

#include <cstddef>

#include "engine/wide.h"

namespace rovenda {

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

}  // namespace rovenda
