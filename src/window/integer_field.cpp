#include "window/integer_field.h"

#include <algorithm>

#include "table/fields.h"

namespace rovenda::window {

int characterCount(const std::string& text) {
  // Every byte that does not continue a UTF-8 sequence starts a character.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

IntegerField::IntegerField(std::string text) {
  const int end = characterCount(text);
  edit(std::move(text), end);
}

bool IntegerField::edit(std::string typed, int caret) {
  if (typed.empty()) {
    keep("0", 1);
    rememberValid();
    return false;
  }
  if (table::perLineValue(typed)) {
    keep(std::move(typed), caret);
    rememberValid();
    return true;
  }
  if (table::perLineValue(typed + "0")) {
    // Unfinished: stays, but is no text to go back to.
    keep(std::move(typed), caret);
    return true;
  }
  keep(lastValidText_, lastValidCaret_);
  return false;
}

void IntegerField::keep(std::string text, int caret) {
  text_ = std::move(text);
  value_ = table::perLineValue(text_);
  caret_ = std::clamp(caret, 0, characterCount(text_));
}

void IntegerField::rememberValid() {
  lastValidText_ = text_;
  lastValidCaret_ = caret_;
}

}  // namespace rovenda::window
