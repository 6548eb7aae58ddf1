#pragma once

#include "math/wide.h"

namespace rovenda::math {

// The angle of the point (x, y), between -pi and pi, within about 2^-118 of
// the true value, with the usual signs at zeros: atan2(±0, +0) = ±0,
// atan2(±0, -0) = ±pi, and so for negative and positive x.
Wide wideArctangent(long double y, long double x);

// That angle divided by `unit` (1 for radians, pi/180 for degrees), rounded
// to double: from a quick angle in extended alone or a near one (a pair
// within 2^-72) where that decides the double, else from the Wide one. So
// correctly rounded but where the angle lies within 2^-118 of the middle
// between two doubles, as a few of the hardest known points do: one unit in
// the last place off there. For finite coordinates; NaN where either is NaN.
double arctangentRounded(long double y, long double x, double unit);

}  // namespace rovenda::math
