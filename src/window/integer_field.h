#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rovenda::window {

// The numbers-per-line field: its text may only be a whole number
// (table::perLineValue) or the start of one. The caret counts characters,
// not bytes.
class IntegerField {
 public:
  explicit IntegerField(std::string text);

  const std::string& text() const { return text_; }
  int caret() const { return caret_; }
  // None while the text is unfinished ("+", "-", "$", "0x").
  std::optional<std::int32_t> value() const { return value_; }

  // The user has changed the text to `typed`, caret at `caret`. A valid text
  // stays, and so does an unfinished one; an emptied field becomes "0"; any
  // other text is refused and the last valid text and caret come back.
  // Returns whether the text stays as typed.
  bool edit(std::string typed, int caret);

 private:
  void keep(std::string text, int caret);
  void rememberValid();

  std::string text_;
  int caret_ = 0;
  std::optional<std::int32_t> value_;
  std::string lastValidText_ = "0";
  int lastValidCaret_ = 1;
};

// The characters of a UTF-8 text, as a caret counts them.
int characterCount(const std::string& text);

}  // namespace rovenda::window
