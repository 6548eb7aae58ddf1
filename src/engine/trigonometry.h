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

// sin(a × f) and cos(a × f), the product formed in extended precision, rounded
// to double: the values of sineOf and cosineOf rounded, most often reached
// without the library's slower extended sine and cosine.
double sineRounded(double a, double angleFactor);
double cosineRounded(double a, double angleFactor);

}  // namespace rovenda
