#include "elements/edit.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace rovenda {

namespace {

// Digit value of `c` in `base` (10 or 16, either letter case), or -1.
int digitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16) {
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  }
  return -1;
}

int characterCount(const std::string& text) {
  // Every byte that does not continue a UTF-8 sequence starts a character.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

std::optional<std::int32_t> integerFieldValue(std::string_view text) {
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
  if (i == text.size()) return std::nullopt;

  // Enough to saturate either way; the product below cannot overflow 64 bits.
  constexpr std::uint64_t kCap = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = digitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    magnitude = std::min(magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit), kCap);
  }
  if (negative) {
    return magnitude == kCap ? std::numeric_limits<std::int32_t>::min()
                             : -static_cast<std::int32_t>(magnitude);
  }
  return static_cast<std::int32_t>(std::min<std::uint64_t>(magnitude, kCap - 1));
}

Edit::Edit(Control& parent, Rect geometry, std::string text)
    : Control(&parent, geometry),
      text_(std::move(text)),
      number_(integerFieldValue(text_)),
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
  if (integerFieldValue(typed)) {
    keep(std::move(typed), caret);
    rememberValid();
    return true;
  }
  if (integerFieldValue(typed + "0")) {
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
  number_ = integerFieldValue(text_);
  caret_ = std::clamp(caret, 0, characterCount(text_));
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

// As dataInto's answer reads: the text's leading integer, the field's
// integer, or 0 for an empty value or the no-value marker.
std::int32_t Edit::integerData(int point, const Value&, Value&) {
  if (point != 0) return 0;
  if (!integerField_) return leadingInteger(text_);
  return number_.value_or(0);
}

std::string_view Edit::textData(int point, const Value& request, Value& buffer,
                                NumberText& digits) {
  if (point == 0 && !integerField_) return text_;
  return Element::textData(point, request, buffer, digits);
}

}  // namespace rovenda
