#pragma once

#include "engine/wide.h"

namespace rovenda {

// e^y within about 2^-118 of the true value, for y whose e^y is a double or
// rounds to one: below -746 it is 0, above 710 infinite.
Wide wideExponential(Wide y);

// ln x and log2 x within about 2^-118 of the true value, for finite x > 0.
Wide wideLogarithm(long double x);
Wide wideLog2(long double x);

// e^x, factor × ln x (x > 0) and base^exponent (base > 0), correctly rounded
// to double: from near values (pairs within 2^-69 of the true ones; the power
// first from a quick one in extended alone) where they decide the double,
// else from the Wide ones.
double exponentialRounded(long double x);
double logarithmRounded(long double x, Wide factor);
double powerRounded(double base, double exponent);
// log_base x = ln x / ln base (x, base > 0), correctly rounded to double;
// base 1 is a Calculation failure.
double logarithmRatioRounded(long double x, long double base);

}  // namespace rovenda
