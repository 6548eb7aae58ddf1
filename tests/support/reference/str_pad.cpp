#include "support/reference/str_pad.h"

#include <algorithm>

namespace rovenda {

void StrPad::input(int point, const Value& value) {
  if (point != 0) return;
  std::string text = value.toText();
  padLeft(text, pad_, length_);
  onText.fire(Value::ofString(std::move(text)));
}

void padLeft(std::string& text, char pad, int length) {
  // A byte starts a character unless its top two bits are 10, which marks a continuation byte, so
  // "é" (two bytes) counts once. Padding "7" to 3 with '0' inserts two pads and gives "007".
  const auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; };
  const auto characters =
      static_cast<std::ptrdiff_t>(std::count_if(text.begin(), text.end(), isLead));
  if (characters < length) text.insert(0, static_cast<std::size_t>(length - characters), pad);
}

}  // namespace rovenda
