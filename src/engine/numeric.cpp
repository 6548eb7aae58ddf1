#include "engine/numeric.h"

#include <limits>

#include "engine/formula_error.h"
#include "engine/wide_exponential.h"

namespace rovenda {
namespace {

constexpr std::int64_t kMinInt64 = std::numeric_limits<std::int64_t>::min();

// x^k for k >= 0 by repeated squaring, in extended precision.
long double integralPower(long double x, std::uint64_t k) {
  long double result = 1.0L;
  while (k != 0) {
    if ((k & 1) != 0) result *= x;
    k >>= 1;
    if (k != 0) x *= x;
  }
  return result;
}

}  // namespace

void failCalculation() { throw FormulaError(ErrorKind::Calculation); }

std::int64_t truncToInt64(double v) {
  if (!fitsInt64(v)) failCalculation();
  return static_cast<std::int64_t>(v);
}

std::int64_t integerDivide(std::int64_t a, std::int64_t b) {
  if (b == 0 || (a == kMinInt64 && b == -1)) failCalculation();
  return a / b;
}

std::int64_t integerRemainder(std::int64_t a, std::int64_t b) {
  if (b == 0 || (a == kMinInt64 && b == -1)) failCalculation();
  return a % b;
}

std::int64_t combineBits(Op op, std::int64_t a, std::int64_t b) {
  const auto bits = static_cast<std::uint64_t>(a);
  const bool shiftable = b >= 0 && b <= 63;
  switch (op) {
    case Op::BitXor: return a ^ b;
    case Op::BitAnd: return a & b;
    case Op::BitOr: return a | b;
    case Op::ShiftLeft: return shiftable ? static_cast<std::int64_t>(bits << b) : 0;
    default: return shiftable ? static_cast<std::int64_t>(bits >> b) : 0;
  }
}

double power(double base, double exponent) {
  // The exponent counts as integral when it equals the low 32 bits of its rounding.
  const std::int32_t k = low32(roundToInt64(exponent));
  if (exponent == k) {
    if (k > 0) return finite(integralPower(base, static_cast<std::uint64_t>(k)));
    if (base == 0.0) failCalculation();
    // Negated in 64 bits, so that k = -2^31 stays positive.
    return finite(integralPower(1.0L / base, static_cast<std::uint64_t>(-std::int64_t{k})));
  }
  if (base == 0.0 && exponent > 0.0) return 0.0;
  return finite(powerRounded(logarithmArgument(base), exponent));
}

long double logarithmArgument(long double x) {
  if (!(x > 0.0L)) failCalculation();
  return x;
}

long double sqrtChecked(long double x) {
  if (x < 0.0L) failCalculation();
  return std::sqrt(x);
}

long double divideChecked(long double a, long double b) {
  if (b == 0.0L) failCalculation();
  return a / b;
}

}  // namespace rovenda
