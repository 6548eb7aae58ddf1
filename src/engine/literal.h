#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rovenda {

// Up to 15 leading digits are read as an integer: every step of the general
// reading is exact there (the value stays below 2^53), so the same value
// comes out, faster.
inline constexpr std::size_t kExactDigits = 15;

// Value of a decimal number literal as the scanner read it (digits, an
// optional "." with digits, an optional "e"/"E" with a signed exponent).
// Every step is taken in 80-bit extended precision and rounded to double, so
// "0.3" gives 0.30000000000000004. Out-of-range results are +inf or 0.
double decimalLiteralToReal(std::string_view literal);

// The same for a literal of digits only whose value `digits` (wrapping at
// 2^64) is known already, as the scanner knows it.
inline double integerLiteralToReal(std::string_view literal, std::uint64_t digits) {
  return literal.size() <= kExactDigits ? static_cast<double>(digits)
                                        : decimalLiteralToReal(literal);
}

// A text handed to the formula element as an argument, read as a number: an
// optional leading "-", digits, one "." (a second one ends the reading), an
// "e"/"E" with an optional sign and the digits right after it; every other
// character is skipped.
double argumentTextToReal(std::string_view text);

}  // namespace rovenda
