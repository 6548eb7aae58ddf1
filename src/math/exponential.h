#pragma once

#include "math/wide.h"

namespace rovenda::math {

// e^y within about 2^-118 of the true value, for y whose e^y is a double or
// rounds to one: below -746 it is 0, above 710 infinite.
Wide wideExponential(Wide y);

// ln x and log2 x within about 2^-118 of the true value, for finite x > 0.
Wide wideLogarithm(long double x);
Wide wideLog2(long double x);

// Correctly rounded to double: from near values (pairs within 2^-69 of the
// true ones; the power first from a quick one in extended alone) where they
// decide the double, else from the Wide ones.
//
// e^x: 0 below about -745.13, +infinity above about 709.78, NaN at NaN.
double exponentialRounded(long double x);
// factor × ln x, for a factor exact in extended and above 0: -infinity at
// ±0, +infinity at +infinity, NaN below 0 and at NaN.
double logarithmRounded(long double x, long double factor = 1.0L);
// lg x, the logarithm to base 10: the same edges.
double decimalLogarithmRounded(long double x);
// base^exponent through e^(exponent ln base), for finite arguments: 0^y is 0
// for y above 0, +infinity below (1 at 0); a negative base, NaN.
double powerRounded(double base, double exponent);
// log_base x = ln x / ln base: NaN where that has no value, for x or a base
// that is no finite number above 0, or a base of 1.
double logarithmRatioRounded(long double x, long double base);

}  // namespace rovenda::math
