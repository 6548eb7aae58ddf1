#pragma once

#include "engine/wide.h"

namespace rovenda {

// The angle of the point (x, y), between -pi and pi, within about 2^-118 of
// the true value, with the usual signs at zeros: atan2(±0, +0) = ±0,
// atan2(±0, -0) = ±pi, and so for negative and positive x.
Wide wideArctangent(long double y, long double x);

}  // namespace rovenda
