#pragma once

#include <string>

#include "support/reference/element.h"

namespace rovenda {

// Pads the text of its value on the left with `pad` up to `length`
// characters; a longer text stays as it is.
class StrPad : public Element {
 public:
  StrPad(char pad, int length) : pad_(pad), length_(length) {}

  void input(int point, const Value& value) override;

  EventLink onText;

 private:
  char pad_;
  int length_;
};

// Pads `text` on the left with `pad` to `length` characters, a character
// being one UTF-8 sequence.
void padLeft(std::string& text, char pad, int length);

}  // namespace rovenda
