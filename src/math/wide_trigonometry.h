#pragma once

#include "math/argument_reduction.h"
#include "math/wide.h"

namespace rovenda::math {

// sin, cos, tan and cot of the argument x = k pi/2 + r that `a` stands for,
// within about 2^-118 of the true value. The cotangent of x = 0 (the one
// argument whose sine is 0) is infinite.
Wide wideSine(const WideReduced& a);
Wide wideCosine(const WideReduced& a);
Wide wideTangent(const WideReduced& a);
Wide wideCotangent(const WideReduced& a);

// The same within 2^-70 of the true value, several times quicker: enough to
// decide most doubles. Here r may be within 2^-100 of the true remainder.
Wide nearSine(const WideReduced& a);
Wide nearCosine(const WideReduced& a);
Wide nearTangent(const WideReduced& a);
Wide nearCotangent(const WideReduced& a);

}  // namespace rovenda::math
