#pragma once

#include <string_view>

namespace rovenda {

// Value of a decimal number literal as the scanner read it (digits, an
// optional "." with digits, an optional "e"/"E" with a signed exponent).
// Every step is taken in 80-bit extended precision and rounded to double, so
// "0.3" gives 0.30000000000000004. Out-of-range results are +inf or 0.
double decimalLiteralToReal(std::string_view literal);

// A text handed to the formula element as an argument, read as a number: an
// optional leading "-", digits, one "." (a second one ends the reading), an
// "e"/"E" with an optional sign and the digits right after it; every other
// character is skipped.
double argumentTextToReal(std::string_view text);

}  // namespace rovenda
