#include "support/reference/int_to_hex.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace rovenda {

void IntToHex::input(int point, const Value& value) {
  if (point != 0) return;
  std::string text;
  appendHex(text, static_cast<std::uint32_t>(value.toInteger()), minDigits_);
  onText.fire(Value::ofString(std::move(text)));
}

void appendHex(std::string& out, std::uint32_t value, int minDigits) {
  static constexpr char digits[] = "0123456789ABCDEF";
  // The buffer starts as zeros, so that leading zeros up to its size are
  // already in place and the usual text is appended in one piece.
  char buffer[8];
  std::memcpy(buffer, "00000000", sizeof buffer);
  char* first = std::end(buffer);
  do {
    *--first = digits[value & 0xFu];
    value >>= 4;
  } while (value != 0);
  first = std::min(first, std::end(buffer) - std::clamp(minDigits, 0, 8));
  const auto length = static_cast<int>(std::end(buffer) - first);
  if (length < minDigits) out.append(static_cast<std::size_t>(minDigits - length), '0');
  out.append(first, static_cast<std::size_t>(length));
}

}  // namespace rovenda
