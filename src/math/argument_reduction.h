#pragma once

#include "math/wide.h"

namespace rovenda::math {

// x = k pi/2 + r with |r| at most about pi/4; `quarter` is k mod 4.
struct WideReduced {
  Wide r;
  unsigned quarter;
};

// x reduced from the bits of 2/pi (Payne and Hanek's way), for every finite
// extended x: r within about 2^-124 of the true remainder, however close x
// lies to a multiple of pi/2.
WideReduced reduceByBits(long double x);

}  // namespace rovenda::math
