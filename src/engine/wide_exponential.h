#pragma once

#include "engine/wide.h"

namespace rovenda {

// e^y within about 2^-118 of the true value, for y whose e^y is a double or
// rounds to one: below -746 it is 0, above 710 infinite. The near one is
// within 2^-70, several times quicker.
Wide wideExponential(Wide y);
Wide nearExponential(Wide y);

// ln x and log2 x within about 2^-118 of the true value, for finite x > 0;
// the near ln x within 2^-76 absolute (and relative near x = 1).
Wide wideLogarithm(long double x);
Wide nearLogarithm(long double x);
Wide wideLog2(long double x);

// e^x, factor × ln x (x > 0) and base^exponent (base > 0), correctly rounded
// to double: from the near values where they decide it, else from the Wide
// ones.
double exponentialRounded(long double x);
double logarithmRounded(long double x, Wide factor);
double powerRounded(double base, double exponent);
// log_base x = ln x / ln base (x, base > 0), correctly rounded to double;
// base 1 is a Calculation failure.
double logarithmRatioRounded(long double x, long double base);

}  // namespace rovenda
