#include "engine/numeric.h"

#include <limits>

#include "engine/formula_error.h"

namespace rovenda {
namespace {

constexpr std::int64_t kMinInt64 = std::numeric_limits<std::int64_t>::min();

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

}  // namespace rovenda
