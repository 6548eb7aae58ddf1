#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/numeric.h"

namespace rovenda::table {

// How a value becomes a whole number.
enum class Rounding {
  Even,   // to the nearest, ties to even (the window's rule)
  Away,   // to the nearest, ties away from zero
  Floor,  // toward minus infinity
  Ceil,   // toward plus infinity
  Zero,   // toward zero
};

// What happens to a whole number outside the codes' range.
enum class Overflow {
  Saturate,  // the nearest end of the range (the window's rule)
  Wrap,      // the low bits of the number
};

// What codes a table holds: `bits`-bit codes, 1 to 32, of unsigned numbers or
// of signed ones in two's complement; a value times 2^frac (0 to 62) is
// rounded to a whole number, which overflow brings into the range.
struct CodeShape {
  int bits = 8;
  bool isSigned = false;
  Rounding rounding = Rounding::Even;
  Overflow overflow = Overflow::Saturate;
  int frac = 0;

  bool operator==(const CodeShape&) const = default;
};

// The window's Byte and Word, signed or not.
constexpr CodeShape windowShape(bool isSigned, bool byte) {
  return CodeShape{byte ? 8 : 16, isSigned, Rounding::Even, Overflow::Saturate, 0};
}

// The number a `bits`-bit code stands for: the code, or when signed its two's
// complement reading.
constexpr std::int64_t numberOfCode(std::uint32_t code, int bits, bool isSigned) {
  const bool negative = isSigned && (code >> (bits - 1)) != 0;
  return negative ? static_cast<std::int64_t>(code) - (std::int64_t{1} << bits) : code;
}

// The one rule from a value to its code, for a shape. Every step is exact:
// the scaling by a power of two, the rounding, the wrap (a remainder), so a
// value's code is right whatever its size.
class CodeRange {
 public:
  explicit CodeRange(const CodeShape& shape)
      : shape_(shape),
        scale_(std::ldexp(1.0, shape.frac)),
        modulus_(std::ldexp(1.0, shape.bits)),
        lowest_(shape.isSigned ? -std::ldexp(1.0, shape.bits - 1) : 0.0),
        highest_((shape.isSigned ? std::ldexp(1.0, shape.bits - 1) : modulus_) - 1.0) {}

  const CodeShape& shape() const { return shape_; }
  double lowest() const { return lowest_; }
  double highest() const { return highest_; }

  // The whole number a finite value stands for: value times 2^frac, rounded.
  // Infinite when the product is beyond a double.
  double wholeOf(double value) const {
    const double scaled = value * scale_;
    switch (shape_.rounding) {
      case Rounding::Even: return roundHalfEven(scaled);
      case Rounding::Away: return std::round(scaled);
      case Rounding::Floor: return std::floor(scaled);
      case Rounding::Ceil: return std::ceil(scaled);
      case Rounding::Zero: return std::trunc(scaled);
    }
    return scaled;
  }

  // Whether a whole number is a code's number as it stands: no overflow.
  bool holds(double whole) const { return whole >= lowest_ && whole <= highest_; }

  // The code of a whole number: its two's complement pattern of `bits` bits,
  // once overflow has brought it into the range.
  std::uint32_t codeOfWhole(double whole) const {
    if (!holds(whole))
      whole = shape_.overflow == Overflow::Saturate ? saturated(whole) : low(whole);
    return static_cast<std::uint32_t>(whole < 0.0 ? whole + modulus_ : whole);
  }

  // The code of a finite value.
  std::uint32_t codeOf(double value) const { return codeOfWhole(wholeOf(value)); }

  // The number a code stands for.
  std::int64_t numberOf(std::uint32_t code) const {
    return numberOfCode(code, shape_.bits, shape_.isSigned);
  }

 private:
  double saturated(double whole) const { return std::clamp(whole, lowest_, highest_); }

  // The low `bits` bits of a whole number, as the range reads them. A
  // product beyond a double is a multiple of 2^900 at least: its low bits are 0.
  double low(double whole) const {
    if (std::isinf(whole)) return 0.0;
    double bits = std::fmod(whole, modulus_);
    if (bits < 0.0) bits += modulus_;
    return bits > highest_ ? bits - modulus_ : bits;
  }

  CodeShape shape_;
  double scale_;
  double modulus_;  // 2^bits
  double lowest_;
  double highest_;
};

// How many digits a shape's codes take: hexadecimal, ceil(bits/4); decimal,
// as many as 2^bits - 1 has.
constexpr int hexDigitsOf(int bits) { return (bits + 3) / 4; }
constexpr int decimalDigitsOf(int bits) {
  int digits = 1;
  for (std::uint64_t largest = (std::uint64_t{1} << bits) - 1; largest >= 10; largest /= 10) {
    ++digits;
  }
  return digits;
}

// The number's low `count` hexadecimal digits, upper-case, ending just
// before `end`.
inline void writeHexDigits(std::uint64_t number, char* end, int count) {
  static constexpr char digits[] = "0123456789ABCDEF";
  for (char* const field = end - count; end != field; number >>= 4) *--end = digits[number & 0xFu];
}

// The number's low `count` hexadecimal digits, upper-case, as a text.
inline std::string hexText(std::uint64_t number, int count) {
  std::string text(static_cast<std::size_t>(count), '0');
  writeHexDigits(number, text.data() + text.size(), count);
  return text;
}

// How codes are written as text: the digits of a shape in a radix,
// upper-case, zero-filled on the left.
class CodeDigits {
 public:
  CodeDigits(const CodeShape& shape, bool hex)
      : hex_(hex), count_(hex ? hexDigitsOf(shape.bits) : decimalDigitsOf(shape.bits)) {}

  int count() const { return count_; }
  // Writes the code's count() digits, zero-filled, ending just before `end`.
  void write(std::uint32_t code, char* end) const {
    if (hex_) return writeHexDigits(code, end, count_);
    for (char* const field = end - count_; end != field; code /= 10)
      *--end = static_cast<char>('0' + code % 10);
  }
  std::string text(std::uint32_t code) const {
    std::string out(static_cast<std::size_t>(count_), '0');
    write(code, out.data() + out.size());
    return out;
  }

 private:
  bool hex_;
  int count_;
};

}  // namespace rovenda::table
