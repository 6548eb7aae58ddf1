/*
 * Turns arbitrary bytes into message text: visible walks the text with printableLength, copying
 * each printable character whole and escaping every other byte alone, by controlLetter's letter
 * for the five named controls or as \xHH.
 */
#include "table/printable_text.h"

namespace rovenda::cli {

std::size_t printableLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) -> unsigned {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const unsigned lead = byte(at);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
  // The sequence's length and the range its second byte must be in.
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;
  // 0xC0, 0xC1 and bytes from 0xF5 up fall to the else; after 0xC2 the second byte must reach
  // 0xA0, skipping the C1 controls, E0 and F0 raise that floor against overlong forms, and F4 caps
  // the code point at U+10FFFF.
  if (lead == 0xC2)
    length = 2, low = 0xA0;
  else if (lead >= 0xC3 && lead <= 0xDF)
    length = 2;
  else if (lead == 0xE0)
    length = 3, low = 0xA0;
  else if (lead == 0xED)
    length = 3, high = 0x9F;  // no surrogates
  else if (lead >= 0xE1 && lead <= 0xEF)
    length = 3;
  else if (lead == 0xF0)
    length = 4, low = 0x90;
  else if (lead >= 0xF1 && lead <= 0xF3)
    length = 4;
  else if (lead == 0xF4)
    length = 4, high = 0x8F;
  else
    return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

char controlLetter(char c) {
  constexpr std::string_view controls = "\t\n\v\f\r", letters = "tnvfr";
  const std::size_t i = controls.find(c);
  return c != '\0' && i != std::string_view::npos ? letters[i] : '\0';
}

std::string visible(std::string_view text) {
  constexpr std::string_view hexDigits = "0123456789ABCDEF";
  std::string shown;
  for (std::size_t i = 0, n; i < text.size(); i += n) {
    if ((n = printableLength(text, i)) > 0) {
      shown += text.substr(i, n);
      continue;
    }
    // A byte that starts nothing valid is escaped alone and the next one looked at afresh: C3 28
    // shows as \xC3 then (.
    n = 1;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (const char letter = controlLetter(text[i]))
      shown += {'\\', letter};
    else
      shown += {'\\', 'x', hexDigits[byte >> 4], hexDigits[byte & 15]};
  }
  return shown;
}

}  // namespace rovenda::cli
