#pragma once

namespace rovenda {

// Sine, cosine, tangent and cotangent, correctly rounded to extended: the
// argument reduced by the bits of 2/pi and the value worked out in Wide
// precision, for every argument, huge ones too. The cotangent of 0 (the one
// angle whose sine is 0) is a Calculation failure.
long double sineOf(long double x);
long double cosineOf(long double x);
long double tangentOf(long double x);
long double cotangentOf(long double x);

// sin(a × f), cos(a × f), tan(a × f) and cot(a × f), the product formed in
// extended precision, correctly rounded to double: most often decided by the
// short series of the sine and cosine, the rest by near values (pairs within
// 2^-70) and, where even those cannot decide, in Wide precision.
double sineRounded(double a, double angleFactor);
double cosineRounded(double a, double angleFactor);
double tangentRounded(double a, double angleFactor);
double cotangentRounded(double a, double angleFactor);

}  // namespace rovenda
