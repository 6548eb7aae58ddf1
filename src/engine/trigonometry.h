#pragma once

namespace rovenda {

// Sine, cosine, tangent and cotangent in extended precision. Arguments up
// to 2^28 in magnitude are reduced here (the library's own reduction is a
// slow multi-word one); larger ones are left to the library. The cotangent
// of an angle whose sine is exactly 0 is a Calculation failure.
long double sineOf(long double x);
long double cosineOf(long double x);
long double tangentOf(long double x);
long double cotangentOf(long double x);

}  // namespace rovenda
