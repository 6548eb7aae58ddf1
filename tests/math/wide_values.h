#pragma once

#include "math/argument_reduction.h"
#include "math/exponential.h"
#include "math/wide.h"
#include "math/wide_trigonometry.h"

namespace rovenda::math::test {

// The Wide values at extended arguments, to the nearest extended:
// what the tests hold to the C library and to MPFR. The rounded functions
// take them to double themselves; these stop at extended.
inline long double sineOf(long double x) { return wideSine(reduceByBits(x)).hi; }
inline long double cosineOf(long double x) { return wideCosine(reduceByBits(x)).hi; }
inline long double tangentOf(long double x) { return wideTangent(reduceByBits(x)).hi; }
inline long double cotangentOf(long double x) { return wideCotangent(reduceByBits(x)).hi; }
inline long double lnOf(long double x) { return wideLogarithm(x).hi; }
inline long double log2Of(long double x) { return wideLog2(x).hi; }

}  // namespace rovenda::math::test
