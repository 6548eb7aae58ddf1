#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "elements/controls/control.h"

namespace rovenda {

// A one-line edit field on the window colour. Without its integer rule it
// takes any text.
//
// Data point 0: the text as a string; for an integer field, the integer, or
// an empty value while the text is unfinished ("+", "-", "$", "0x").
class Edit : public Control {
 public:
  Edit(Control& parent, Rect geometry, std::string text);

  const std::string& text() const { return text_; }
  // A whole new text from the program, caret at its end; an integer field
  // applies its rule as to a user's change.
  void setText(std::string text);

  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);

  // Switching the integer rule on applies it to the current text at once.
  void setIntegerField(bool on);
  bool integerField() const { return integerField_; }

  // Caret position in characters (not bytes) of text().
  int caret() const { return caret_; }

  // Characters of text(), counted as the caret is.
  struct Selection {
    int start = 0;
    int length = 0;

    bool operator==(const Selection&) const = default;
  };
  // Asks for the focus with `length` characters from `start` selected and
  // the caret behind them: the view gives its field the focus and that
  // selection at each request. focusRequests() counts them.
  void focusOn(int start, int length);
  // The selection the last request asked for.
  Selection requestedSelection() const { return requestedSelection_; }
  int focusRequests() const { return focusRequests_; }

  // The user has changed the text to `newText` with the caret at `caret`.
  // An integer field keeps a valid text, or one that "0" would make valid;
  // turns an emptied field into "0"; and otherwise puts back the last valid
  // text and its caret. Returns whether the text stays as typed; if not, the
  // caller shows text() and caret() instead. The view is not told: it is the
  // caller.
  bool userEdit(std::string newText, int caret);

  // Enter in the field: fires onEnter with the text; the text stays.
  void pressEnter();

  void dataInto(int point, const Value& request, Value& out) override;
  // A text field's text is viewed where it stands.

  EventLink onEnter;

 private:
  bool applyIntegerRule(std::string typed, int caret);
  void keep(std::string text, int caret);
  void rememberValid();

  std::string text_;
  // The text's value as an integer field reads it: parsed when the text is
  // set, not at every read.
  std::optional<std::int32_t> number_;
  int caret_ = 0;
  Selection requestedSelection_;
  int focusRequests_ = 0;
  Alignment alignment_ = Alignment::Left;
  bool integerField_ = false;
  std::string lastValidText_ = "0";
  int lastValidCaret_ = 1;
};

}  // namespace rovenda
