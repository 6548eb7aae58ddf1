#pragma once

// What the one-at-a-time sine and cosine (trigonometry.cpp) and the
// four-wide ones (sine_lanes.cpp) share: the pieces of pi/2 that reduce an
// argument, the Taylor series' coefficients, and when a series' value is
// taken as the rounded answer.
namespace rovenda::math::trigonometry_series {

// pi/2 in four pieces; the first three have at most 31, 28 and 32
// significant bits, so k times each of them is exact for |k| below 2^21 in
// double and 2^28 in extended precision.
inline constexpr long double kHalfPi1 = 0x1.921fb544p+0L;
inline constexpr long double kHalfPi2 = 0x1.0b4611a0p-34L;
inline constexpr long double kHalfPi3 = 0x1.898cc516p-64L;
inline constexpr long double kHalfPi4 = 0x1.01b839a252049c10p-96L;
inline constexpr double kTwoOverPi = 0.6366197723675814;

// The series run on reduced arguments up to this magnitude.
inline constexpr long double kSeriesUpTo = 0.8L;

// A series' value v is the answer when every value within |v| times this
// of it rounds to the same double (the series are within 2^-61.4 of the
// true value, the four-wide ones within 2^-62.5); else the near and the Wide
// values decide.
inline constexpr long double kRoundingSlack = 0x1p-59L;

constexpr long double inverseFactorial(int n) {
  long double f = 1.0L;
  for (int i = 2; i <= n; ++i) f *= i;  // exact up to 20!, whose odd part fits 64 bits
  return 1.0L / f;
}

// The coefficient of r^n in the sine series (n odd) or the cosine series
// (n even): (-1)^(n/2) / n!.
constexpr long double seriesCoefficient(int n) {
  return (n / 2) % 2 == 0 ? inverseFactorial(n) : -inverseFactorial(n);
}

}  // namespace rovenda::math::trigonometry_series
