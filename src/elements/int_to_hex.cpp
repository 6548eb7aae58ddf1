#include "elements/int_to_hex.h"

#include <iterator>

namespace rovenda {

void IntToHex::input(int point, const Value& value) {
  if (point != 0) return;
  onText.fire(Value::ofString(toHex(static_cast<std::uint32_t>(value.toInteger()), minDigits_)));
}

std::string toHex(std::uint32_t value, int minDigits) {
  static constexpr char digits[] = "0123456789ABCDEF";
  char buffer[8];
  char* first = std::end(buffer);
  do {
    *--first = digits[value & 0xFu];
    value >>= 4;
  } while (value != 0);
  std::string text(first, std::end(buffer));
  if (static_cast<int>(text.size()) < minDigits) {
    text.insert(0, static_cast<std::size_t>(minDigits) - text.size(), '0');
  }
  return text;
}

}  // namespace rovenda
