#pragma once

#include <cmath>
#include <cstdint>

#include "engine/token.h"

namespace rovenda {

// The numeric rules of the formula language. Every value the evaluator
// handles is a finite double; an operation whose result would not be one
// (overflow, division by zero, an invalid operation) is a Calculation
// failure. Underflow is no failure: tiny results become subnormal or 0.

[[noreturn]] void failCalculation();

// The value itself when finite, else a Calculation failure.
inline double finite(double v) {
  if (!std::isfinite(v)) failCalculation();
  return v;
}

// An extended intermediate rounded to double, when finite.
inline double finite(long double v) { return finite(static_cast<double>(v)); }

// Whether rounding v to a signed 64-bit integer stays in range.
inline bool fitsInt64(double v) { return v >= -0x1p63 && v < 0x1p63; }

// The nearest integer, ties to even, by the hardware's own rounding: adding
// and taking away 2^52 leaves no fraction bits. Larger values are integers.
inline double roundHalfEven(double v) {
  const double magnitude = std::fabs(v);
  if (magnitude >= 0x1p52) return v;
  return std::copysign((magnitude + 0x1p52) - 0x1p52, v);
}

// Rounds to nearest, ties to even; Calculation failure outside the signed
// 64-bit range. Inline: a table's every code is rounded.
inline std::int64_t roundToInt64(double v) {
  if (!fitsInt64(v)) failCalculation();
  return static_cast<std::int64_t>(roundHalfEven(v));
}
// Rounds towards zero; Calculation failure outside the signed 64-bit range.
std::int64_t truncToInt64(double v);

// The low 32 bits, read as a signed integer.
inline std::int32_t low32(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// "div": truncating division. A zero divisor and -2^63 div -1 fail.
std::int64_t integerDivide(std::int64_t a, std::int64_t b);
// "mod": remainder of that division, with the sign of the dividend.
std::int64_t integerRemainder(std::int64_t a, std::int64_t b);
// "!", "&", "|" and the shifts "<<" and ">>" (filling with zeros).
// A shift count outside 0 to 63 gives 0.
std::int64_t combineBits(Op op, std::int64_t a, std::int64_t b);

}  // namespace rovenda
