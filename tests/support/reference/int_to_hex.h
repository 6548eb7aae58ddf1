#pragma once

#include <cstdint>
#include <string>

#include "support/reference/element.h"

namespace rovenda {

// Writes the integer of its value in upper-case hexadecimal, zero-filled on
// the left to at least `minDigits`; a negative integer gives its 32-bit
// two's-complement pattern.
class IntToHex : public Element {
 public:
  explicit IntToHex(int minDigits) : minDigits_(minDigits) {}

  void input(int point, const Value& value) override;

  EventLink onText;

 private:
  int minDigits_;
};

// Appends `value` to `out` as upper-case hexadecimal digits, at least
// `minDigits` of them.
void appendHex(std::string& out, std::uint32_t value, int minDigits);

}  // namespace rovenda
