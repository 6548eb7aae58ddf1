#include "elements/controls/edit.h"

#include "table/fields.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace rovenda {

namespace {

int characterCount(const std::string& text) {
  // Every byte that does not continue a UTF-8 sequence starts a character.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

Edit::Edit(Control& parent, Rect geometry, std::string text)
    : Control(&parent, geometry),
      text_(std::move(text)),
      number_(table::perLineValue(text_)),
      caret_(characterCount(text_)) {
  setBackground(Color::window());
}

void Edit::setText(std::string text) {
  const int end = characterCount(text);
  userEdit(std::move(text), end);
  changed();
}

void Edit::setAlignment(Alignment alignment) {
  alignment_ = alignment;
  changed();
}

void Edit::setIntegerField(bool on) {
  integerField_ = on;
  if (on) applyIntegerRule(text_, caret_);
  changed();
}

bool Edit::userEdit(std::string newText, int caret) {
  if (integerField_) return applyIntegerRule(std::move(newText), caret);
  keep(std::move(newText), caret);
  return true;
}

bool Edit::applyIntegerRule(std::string typed, int caret) {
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
    // Unfinished ("+", "-", "$", "0x"): stays, but is no text to go back to.
    keep(std::move(typed), caret);
    return true;
  }
  keep(lastValidText_, lastValidCaret_);
  return false;
}

void Edit::rememberValid() {
  lastValidText_ = text_;
  lastValidCaret_ = caret_;
}

void Edit::keep(std::string text, int caret) {
  text_ = std::move(text);
  number_ = table::perLineValue(text_);
  caret_ = std::clamp(caret, 0, characterCount(text_));
}

void Edit::focusOn(int start, int length) {
  const int end = characterCount(text_);
  start = std::clamp(start, 0, end);
  requestedSelection_ = {start, std::clamp(length, 0, end - start)};
  caret_ = start + requestedSelection_.length;
  ++focusRequests_;
  changed();
}

void Edit::pressEnter() { onEnter.fire(Value::ofString(text_)); }

void Edit::dataInto(int point, const Value&, Value& out) {
  if (point != 0) {
    out.resetToNoValue();
  } else if (!integerField_) {
    out.resetToString(text_);
  } else if (number_) {
    out.resetToInteger(*number_);
  } else {
    out = Value{};
  }
}

}  // namespace rovenda
