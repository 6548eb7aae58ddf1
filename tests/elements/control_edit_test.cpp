/*
 * Tests reading integers from text with table::perLineValue and the Edit control's integer and
 * text modes. perLineValue accepts decimal with an optional sign, or unsigned hexadecimal after
 * "$" or "0x", and clamps to the 32-bit range. An Edit switched to integer mode keeps a user or
 * program text that is a whole value or one of the unfinished starts "-", "+", "$" and "0x". Any
 * other text is undone to the last valid text and caret, and an empty text becomes "0". Carets
 * count characters and are held within the text, and a field in text mode keeps any text and gives
 * it as a String.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "elements/controls/edit.h"
#include "elements/controls/main_form.h"
#include "table/fields.h"

namespace rovenda {
namespace {

// A text and what perLineValue must give for it; nullopt means the text is refused.
struct ValueCase {
  std::string text;
  std::optional<std::int32_t> value;
};

// Signs go only before decimal digits, hex prefixes take either letter case, and any space,
// fraction, exponent, doubled sign or prefix, or non-ASCII digit refuses the whole text.
TEST(IntegerFieldValue, ReadsDecimalAndHexadecimalTextsOnly) {
  const std::vector<ValueCase> cases = {
      {"16", 16},
      {"+7", 7},
      {"-42", -42},
      {"007", 7},
      {"-0", 0},
      {"$1F", 31},
      {"$1f", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$0", 0},
      {"0x0", 0},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1a", std::nullopt},
      {"x1", std::nullopt},
      {"-$1", std::nullopt},
      {"+0x1", std::nullopt},
      {"$-1", std::nullopt},
      {"1.5", std::nullopt},
      {"0x1g", std::nullopt},
      {"$$1", std::nullopt},
      {"--1", std::nullopt},
      {"1e3", std::nullopt},
      {"\xD9\xA3", std::nullopt},  // an Arabic-Indic digit three
  };
  // The text is quoted in the failure message, so empty and space-padded cases can be seen.
  for (const ValueCase& c : cases)
    EXPECT_EQ(table::perLineValue(c.text), c.value) << '"' << c.text << '"';
}

// Out-of-range texts clamp instead of failing or wrapping: "2147483648" and "$80000000" give max
// rather than a negative value, and "-2147483649" gives min.
TEST(IntegerFieldValue, SaturatesBeyondThirtyTwoBits) {
  const std::int32_t max = 2147483647;
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int before it is
  // negated.
  const std::int32_t min = -2147483647 - 1;
  const std::vector<ValueCase> cases = {
      {"2147483647", max},  {"2147483648", max},  {"99999999999999999999999999", max},
      {"-2147483648", min}, {"-2147483649", min}, {"-99999999999999999999999999", min},
      {"$7FFFFFFF", max},   {"$80000000", max},   {"0xFFFFFFFFFFFFFFFFFF", max},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(table::perLineValue(c.text), c.value) << c.text;
}

// One user change of the count field and what the field shows and gives after it.
struct Step {
  // The whole text of the field after the change, not only the typed keys.
  std::string typed;
  // The caret given with the change, in characters; it may lie beyond the text.
  int caret;
  // What userEdit must return: true when the typed text is kept.
  bool keptAsTyped;
  std::string text;
  int shownCaret;
  std::optional<std::int32_t> value;  // none: the field reads as an empty value
};

// Reads point 0: a None value becomes nullopt, and any other type must be Integer, or the
// expectation fails while the integer member is still returned.
std::optional<std::int32_t> readField(Edit& edit) {
  const Value v = edit.data(0, Value{});
  if (v.type == ValueType::None) return std::nullopt;
  EXPECT_EQ(v.type, ValueType::Integer);
  return v.integer;
}

// The steps run in order on one field, so each undo returns to the state left by the last accepted
// step.
TEST(EditIntegerField, ValidatesEveryUserChange) {
  MainForm form;
  Edit field(form, Rect{10, 22, 30, 20}, "16");
  field.setIntegerField(true);
  const std::vector<Step> steps = {
      {"16", 2, true, "16", 2, 16},
      {"1a", 2, false, "16", 2, 16},         // back to the last valid text and caret
      {"123", 1, true, "123", 1, 123},       // typed in the middle
      {"1x23", 2, false, "123", 1, 123},     // the caret of "123" comes back, not the typed one
      {"", 0, false, "0", 1, 0},             // emptied
      {"-", 1, true, "-", 1, std::nullopt},  // unfinished: stays, gives no value
      {"-x", 2, false, "0", 1, 0},           // "-" was never valid: back to "0"
      {"$", 1, true, "$", 1, std::nullopt},
      {"$1F", 3, true, "$1F", 3, 31},
      {"$1FG", 4, false, "$1F", 3, 31},
      {"0x", 2, true, "0x", 2, std::nullopt},
      {"0x1a", 4, true, "0x1a", 4, 26},
      {"+", 1, true, "+", 1, std::nullopt},
      {"+5", 2, true, "+5", 2, 5},
      {"+5 ", 3, false, "+5", 2, 5},
      {"-5", 9, true, "-5", 2, -5},  // a caret beyond the text is held at its end
  };
  // Each step checks the return value, the shown text, the shown caret and the value read, in that
  // order.
  for (const Step& s : steps) {
    SCOPED_TRACE("typed \"" + s.typed + "\"");
    EXPECT_EQ(field.userEdit(s.typed, s.caret), s.keptAsTyped);
    EXPECT_EQ(field.text(), s.text);
    EXPECT_EQ(field.caret(), s.shownCaret);
    EXPECT_EQ(readField(field), s.value);
  }
}

// setText is held to the same rule as typing: "$10" is kept with the caret at its end (3), "ten"
// leaves "$10", and "" becomes "0".
TEST(EditIntegerField, ProgramTextsFollowTheSameRule) {
  MainForm form;
  Edit field(form, Rect{}, "16");
  field.setIntegerField(true);

  field.setText("$10");
  EXPECT_EQ(field.text(), "$10");
  EXPECT_EQ(field.caret(), 3);
  EXPECT_EQ(readField(field), 16);

  field.setText("ten");
  EXPECT_EQ(field.text(), "$10");
  EXPECT_EQ(readField(field), 16);

  field.setText("");
  EXPECT_EQ(field.text(), "0");
  EXPECT_EQ(readField(field), 0);
}

// Turning integer mode on checks the text already there, so "abc" becomes "0" while "16" stays.
TEST(EditIntegerField, SwitchingTheRuleOnChecksTheCurrentText) {
  MainForm form;
  Edit valid(form, Rect{}, "16");
  Edit invalid(form, Rect{}, "abc");
  valid.setIntegerField(true);
  invalid.setIntegerField(true);
  EXPECT_EQ(valid.text(), "16");
  EXPECT_EQ(readField(valid), 16);
  EXPECT_EQ(invalid.text(), "0");
  EXPECT_EQ(readField(invalid), 0);
}

// Without setIntegerField any text is kept, including spaces, Cyrillic and the empty string, and
// data gives it as a String.
TEST(EditTextField, TakesAnyTextAndGivesItAsAString) {
  MainForm form;
  Edit field(form, Rect{}, "2*pi");
  EXPECT_EQ(field.data(0, Value{}).type, ValueType::String);
  EXPECT_EQ(field.data(0, Value{}).string, "2*pi");

  EXPECT_TRUE(field.userEdit("  Ж x ", 2));
  EXPECT_EQ(field.text(), "  Ж x ");
  EXPECT_EQ(field.data(0, Value{}).string, "  Ж x ");
  EXPECT_EQ(field.caret(), 2);

  EXPECT_TRUE(field.userEdit("", 0));
  EXPECT_EQ(field.data(0, Value{}).type, ValueType::String);
  EXPECT_EQ(field.data(0, Value{}).string, "");
}

// "Ровенда" is seven characters, so the caret after construction sits at 7; setText also puts it
// at the end, and caret 40 on "ЖЖ" is held at 2.
TEST(EditTextField, CaretCountsCharactersNotBytes) {
  MainForm form;
  Edit field(form, Rect{}, "Ровенда");
  EXPECT_EQ(field.caret(), 7);
  field.setText("ЖЖ1");
  EXPECT_EQ(field.caret(), 3);
  EXPECT_TRUE(field.userEdit("ЖЖ", 40));
  EXPECT_EQ(field.caret(), 2);
}

// Each request counts, keeps within the text (in characters) and puts the
// caret behind the selection.
TEST(EditFocusRequest, SelectsWithinTheTextWithTheCaretBehind) {
  MainForm form;
  Edit field(form, Rect{}, "Ж+жж");
  EXPECT_EQ(field.focusRequests(), 0);
  // focusOn takes a start and a length; the caret is placed at start plus length, here 2 + 2 = 4.
  field.focusOn(2, 2);
  EXPECT_EQ(field.focusRequests(), 1);
  EXPECT_EQ(field.requestedSelection(), (Edit::Selection{2, 2}));
  EXPECT_EQ(field.caret(), 4);
  // The text has 4 characters, so length 5 from start 3 is cut to 1, and start 9 is held at 4 with
  // length 0.
  field.focusOn(3, 5);
  EXPECT_EQ(field.requestedSelection(), (Edit::Selection{3, 1}));
  field.focusOn(9, 1);
  EXPECT_EQ(field.requestedSelection(), (Edit::Selection{4, 0}));
  EXPECT_EQ(field.caret(), 4);
  field.focusOn(0, 0);
  EXPECT_EQ(field.caret(), 0);
  EXPECT_EQ(field.focusRequests(), 4);
  EXPECT_EQ(field.text(), "Ж+жж");
}

}  // namespace
}  // namespace rovenda
