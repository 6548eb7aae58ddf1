#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/numeric.h"

namespace rovenda::table {

// The range a value is limited to and how its code is written: a value
// becomes the nearest whole number (ties to even) of the value limited to
// lowest..highest, and a negative one its two's complement, the number plus
// `wrap`. Its text has `hexDigits` upper-case hexadecimal digits, or one more
// decimal ones, zero-filled on the left.
struct CodeRange {
  std::int32_t lowest;
  std::int32_t highest;
  std::int32_t wrap;
  int hexDigits;

  // Every code of the range has room in its digits, in both radixes.
  constexpr bool codesFitDigits() const {
    std::int64_t hexLimit = 1;
    std::int64_t decimalLimit = 10;
    for (int i = 0; i < hexDigits; ++i) {
      hexLimit *= 16;
      decimalLimit *= 10;
    }
    const std::int64_t largest = highest > wrap - 1 ? highest : wrap - 1;
    const std::int64_t smallest = lowest < 0 ? wrap + lowest : lowest;
    return smallest >= 0 && largest < hexLimit && largest < decimalLimit;
  }

  // The code of a finite value.
  std::uint32_t codeOf(double value) const {
    const double limited =
        std::clamp(value, static_cast<double>(lowest), static_cast<double>(highest));
    const std::int32_t code = low32(roundToInt64(limited));
    return static_cast<std::uint32_t>(code < 0 ? wrap + code : code);
  }
};

// Signed and unsigned Byte and Word.
inline constexpr CodeRange SignedByte{-128, 127, 256, 2};
inline constexpr CodeRange SignedWord{-32768, 32767, 65536, 4};
inline constexpr CodeRange UnsignedByte{0, 255, 0, 2};
inline constexpr CodeRange UnsignedWord{0, 65535, 0, 4};
static_assert(SignedByte.codesFitDigits() && SignedWord.codesFitDigits() &&
              UnsignedByte.codesFitDigits() && UnsignedWord.codesFitDigits());

constexpr const CodeRange& codeRange(bool isSigned, bool byte) {
  if (isSigned) return byte ? SignedByte : SignedWord;
  return byte ? UnsignedByte : UnsignedWord;
}

// How codes are written as text: the digits of a range in a radix.
class CodeDigits {
 public:
  CodeDigits(const CodeRange& range, bool hex)
      : hex_(hex), count_(hex ? range.hexDigits : range.hexDigits + 1) {}

  int count() const { return count_; }
  // Writes the code's count() digits, zero-filled, ending just before `end`.
  void write(std::uint32_t code, char* end) const {
    static constexpr char digits[] = "0123456789ABCDEF";
    char* const field = end - count_;
    if (hex_) {
      for (; end != field; code >>= 4) *--end = digits[code & 0xFu];
    } else {
      for (; end != field; code /= 10) *--end = digits[code % 10];
    }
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
