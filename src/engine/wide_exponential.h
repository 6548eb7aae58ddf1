#pragma once

#include "engine/wide.h"

namespace rovenda {

// e^y within about 2^-118 of the true value, for y whose e^y is a double or
// rounds to one: below -746 it is 0, above 710 infinite.
Wide wideExponential(Wide y);

// ln x and log2 x within about 2^-118 of the true value, for
// finite x > 0.
Wide wideLogarithm(long double x);
Wide wideLog2(long double x);

}  // namespace rovenda
