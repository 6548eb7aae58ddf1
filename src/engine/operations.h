#pragma once

#include <cstdint>
#include <string_view>

#include "engine/builtins.h"
#include "engine/literal.h"
#include "engine/numeric.h"
#include "engine/token.h"

namespace rovenda::operations {

// The operators of the formula language on finite doubles, shared by the
// one-pass evaluator, the compiler's constant folding and the program
// runner, so that all three give the same double, bit for bit, and fail
// alike. Each throws FormulaError (Calculation) where the language fails.

[[gnu::always_inline]] inline double added(Op op, double a, double b) {
  return finite(op == Op::Plus ? a + b : a - b);
}

[[gnu::always_inline]] inline double multiplied(Op op, double a, double b) {
  switch (op) {
    case Op::Times: return finite(a * b);
    case Op::Divide: return finite(a / b);
    case Op::IntDivide: return static_cast<double>(integerDivide(roundToInt64(a), roundToInt64(b)));
    default: return static_cast<double>(integerRemainder(roundToInt64(a), roundToInt64(b)));
  }
}

inline double raised(Op, double a, double b) { return power(a, b); }

inline double bitwise(Op op, double a, double b) {
  return static_cast<double>(combineBits(op, roundToInt64(a), roundToInt64(b)));
}

// Any binary operator of the levels, in one jump; comparisons and the
// logical operators give 1 or 0.
inline double combined(Op op, double a, double b) {
  switch (op) {
    case Op::And: return (a != 0.0 && b != 0.0) ? 1.0 : 0.0;
    case Op::Or: return (a != 0.0 || b != 0.0) ? 1.0 : 0.0;
    case Op::Xor: return ((a != 0.0) != (b != 0.0)) ? 1.0 : 0.0;
    case Op::Equal: return a == b ? 1.0 : 0.0;
    case Op::NotEqual: return a != b ? 1.0 : 0.0;
    case Op::Less: return a < b ? 1.0 : 0.0;
    case Op::Greater: return a > b ? 1.0 : 0.0;
    case Op::LessEqual: return a <= b ? 1.0 : 0.0;
    case Op::GreaterEqual: return a >= b ? 1.0 : 0.0;
    case Op::Plus:
    case Op::Minus: return added(op, a, b);
    case Op::Times:
    case Op::Divide:
    case Op::IntDivide:
    case Op::Modulo: return multiplied(op, a, b);
    case Op::Power: return raised(op, a, b);
    default: return bitwise(op, a, b);
  }
}

// "not" in front of a relation.
inline double negated(double v) { return v == 0.0 ? 1.0 : 0.0; }

// "~" in front of a factor.
inline double complemented(double v) { return static_cast<double>(~roundToInt64(v)); }

// One more value of min(...) or max(...) folded in.
inline double extremum(bool smallest, double v, double s) {
  return (smallest ? v > s : v < s) ? s : v;
}

// A hexadecimal number wraps at 32 bits and is read as a signed integer.
inline double hexValue(std::string_view digits) {
  std::uint32_t v = 0;
  for (const char c : digits) {
    const unsigned d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    v = v * 16u + d;
  }
  return static_cast<std::int32_t>(v);
}

// The value of a number token; a decimal literal beyond the double range fails.
inline double literalValue(const Token& t) {
  switch (t.kind) {
    case TokenKind::IntNumber: return finite(integerLiteralToReal(t.text, t.digits));
    case TokenKind::RealNumber: return finite(decimalLiteralToReal(t.text));
    default: return hexValue(t.text);
  }
}

// Digits of an argument reference, held just above any argument count.
inline int argumentNumber(std::string_view digits) {
  constexpr int kHeld = 1'000'000'000;
  int n = 0;
  for (const char c : digits) n = n > kHeld / 10 ? kHeld : n * 10 + (c - '0');
  return n;
}

}  // namespace rovenda::operations
