#include "engine/literal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rovenda {
namespace {

// Exponents are held up to this size; beyond it every non-zero mantissa
// gives +inf or 0 anyway, and the reading stays a short loop.
constexpr int kExponentLimit = 99999;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 10^k by repeated squaring in extended precision; for negative k, 1 / 10^-k.
long double powerOfTen(int k) {
  long double result = 1.0L;
  long double square = 10.0L;
  for (int n = k < 0 ? -k : k; n != 0; n >>= 1) {
    if ((n & 1) != 0) result *= square;
    square *= square;
  }
  return k < 0 ? 1.0L / result : result;
}

// Digits of a decimal number, one at a time: n is the value so far and w the
// weight of the last fraction digit, both rounded to double after every step.
class DecimalReader {
 public:
  // Starts from the value of the digits in front, when they were read exactly.
  explicit DecimalReader(double whole) : n_(whole) {}
  void digit(char c) {
    const int d = c - '0';
    if (!inFraction_) {
      n_ = static_cast<double>(static_cast<long double>(n_) * 10.0L + d);
    } else {
      w_ = static_cast<double>(static_cast<long double>(w_) * 0.1L);
      n_ = static_cast<double>(n_ + static_cast<long double>(d) * w_);
    }
  }
  // Starts the fraction; false when it had started already.
  bool point() {
    if (inFraction_) return false;
    inFraction_ = true;
    return true;
  }
  double value() const { return n_; }
  // n × 10^k; a mantissa that is 0 or has overflowed stays as it is.
  double scaled(int k) const {
    if (n_ == 0.0 || std::isinf(n_)) return n_;
    return static_cast<double>(n_ * powerOfTen(k));
  }

 private:
  double n_ = 0.0;
  double w_ = 1.0;
  bool inFraction_ = false;
};

// The exponent behind an "e" at `at`: an optional sign and the digits right
// after it, held at kExponentLimit.
int exponentAt(std::string_view text, std::size_t at) {
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int k = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    k = std::min(k * 10 + (text[at] - '0'), kExponentLimit);
  }
  return negative ? -k : k;
}

// Reads from `at` on: digits, one ".", an exponent that ends the reading; a
// second "." ends it too and every other character is passed over.
double readDecimal(std::string_view text, std::size_t at) {
  const std::size_t exactEnd = std::min(text.size(), at + kExactDigits);
  std::uint64_t whole = 0;
  for (; at < exactEnd && isDigit(text[at]); ++at) {
    whole = whole * 10 + static_cast<std::uint64_t>(text[at] - '0');
  }
  DecimalReader reader(static_cast<double>(whole));
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (isDigit(c)) {
      reader.digit(c);
    } else if (c == '.') {
      if (!reader.point()) break;
    } else if (c == 'e' || c == 'E') {
      return reader.scaled(exponentAt(text, at + 1));
    }
  }
  return reader.value();
}

}  // namespace

double decimalLiteralToReal(std::string_view literal) { return readDecimal(literal, 0); }

double argumentTextToReal(std::string_view text) {
  if (!text.empty() && text.front() == '-') return -readDecimal(text, 1);
  return readDecimal(text, 0);
}

}  // namespace rovenda
