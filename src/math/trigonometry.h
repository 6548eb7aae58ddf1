#pragma once

namespace rovenda::math {

// sin(a × f), cos(a × f), tan(a × f) and cot(a × f), the product formed in
// extended precision, correctly rounded to double: most often decided by the
// short series of the sine and cosine, the rest by near values (pairs within
// 2^-70) and, where even those cannot decide, in Wide precision. The
// cotangent of ±0 is ±infinity.
double sineRounded(double a, double angleFactor);
double cosineRounded(double a, double angleFactor);
double tangentRounded(double a, double angleFactor);
double cotangentRounded(double a, double angleFactor);

}  // namespace rovenda::math
