#pragma once

#include "engine/argument_reduction.h"
#include "engine/wide.h"
#include "engine/wide_exponential.h"
#include "engine/wide_trigonometry.h"

namespace rovenda::test {

// The engine's Wide values at extended arguments, to the nearest extended:
// what the tests hold to the library and to MPFR. The engine rounds them to
// double itself; these stop at extended.
inline long double sineOf(long double x) { return wideSine(reduceByBits(x)).hi; }
inline long double cosineOf(long double x) { return wideCosine(reduceByBits(x)).hi; }
inline long double tangentOf(long double x) { return wideTangent(reduceByBits(x)).hi; }
inline long double cotangentOf(long double x) { return wideCotangent(reduceByBits(x)).hi; }
inline long double lnOf(long double x) { return wideLogarithm(x).hi; }
inline long double log2Of(long double x) { return wideLog2(x).hi; }

}  // namespace rovenda::test
