/*
 * Reads the window's integer fields in two ways. leadingInteger() is lenient: it stops at the
 * first non-digit and wraps at 32 bits. perLineValue() is strict: it rejects any stray character
 * and saturates instead of wrapping.
 */
#include "table/fields.h"

#include <algorithm>
#include <limits>

namespace rovenda::table {
namespace {

// Digit value of `c` in `base` (10 or 16, either letter case), or -1.
int digitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16) {
    // Setting bit 0x20 folds an upper-case ASCII letter to lower case, so "A" and "a" both give
    // 10.
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  }
  return -1;
}

}  // namespace

std::int32_t leadingInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint32_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Unsigned arithmetic wraps modulo 2^32 instead of overflowing: "4294967297" gives 1.
    n = n * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  // The negation is unsigned: "-5" gives 2^32 - 5, which the cast below turns into -5.
  if (negative) n = 0u - n;
  return static_cast<std::int32_t>(n);
}

std::optional<std::int32_t> perLineValue(std::string_view text) {
  int base = 10;
  bool negative = false;
  std::size_t i = 0;
  if (text.starts_with('$')) {
    base = 16;
    i = 1;
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] | 0x20) == 'x') {
    base = 16;
    i = 2;
  } else if (text.starts_with('+') || text.starts_with('-')) {
    negative = text[0] == '-';
    i = 1;
  }
  // Empty text, or a prefix or sign with no digits after it ("$", "0x", "-"), is no number.
  if (i == text.size()) return std::nullopt;

  // Enough to saturate either way; the product below cannot overflow 64 bits.
  constexpr std::uint64_t kCap = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = digitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    // With the magnitude capped at 2^31, the product is at most 2^31 * 16 + 15, far below 2^64.
    magnitude = std::min(
        magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit), kCap);
  }
  if (negative) {
    // 2^31 is exactly the lowest int32, so "-2147483648" and "-99999999999" both give it.
    return magnitude == kCap ? std::numeric_limits<std::int32_t>::min()
                             : -static_cast<std::int32_t>(magnitude);
  }
  // A positive value caps one lower: "$80000000" gives 2147483647.
  return static_cast<std::int32_t>(std::min<std::uint64_t>(magnitude, kCap - 1));
}

}  // namespace rovenda::table
