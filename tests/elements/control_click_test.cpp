/*
 * Tests the controls' behaviour that does not need a window. Each control is built with a parent,
 * which is the MainForm or a Panel or GroupBox inside it, a Rect and its text. Label takes its
 * text from values and swaps in a hover style. Label, Button and Edit fire their linked points
 * into a Recorder. CheckBox and RadioButton read as 1 or 0 through data, and a RadioButton made
 * checked unchecks only the other RadioButtons of the same parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/controls/button.h"
#include "elements/controls/check_box.h"
#include "elements/controls/edit.h"
#include "elements/controls/group_box.h"
#include "elements/controls/label.h"
#include "elements/controls/main_form.h"
#include "elements/controls/panel.h"
#include "elements/controls/radio_button.h"
#include "elements/recorder.h"

namespace rovenda {
namespace {

TEST(LabelText, TakesTheTextOfAValue) {
  // One input value and the text the label must show after it.
  struct Case {
    Value value;
    std::string text;
  };
  // Strings are shown as given, integers as signed decimal text, and both the default Value and
  // noValue clear the text.
  const std::vector<Case> cases = {
      {Value::ofString("! ошибка вычислений !"), "! ошибка вычислений !"},
      {Value::ofString(""), ""},
      {Value::ofInteger(65280), "65280"},
      {Value::ofInteger(-7), "-7"},
      {Value{}, ""},
      {Value::noValue(), ""},
  };
  MainForm form;
  // "before" is replaced by the first case, so every case checks an overwrite of the previous
  // text.
  Label label(form, Rect{10, 45, 11, 17}, "before");
  for (const Case& c : cases) {
    label.input(0, c.value);
    EXPECT_EQ(label.text(), c.text);
  }
  // Setting the text through inputs leaves autoSize reading true.
  EXPECT_TRUE(label.autoSize());
}

TEST(LabelHover, AppliesTheHoverStyleOnlyWhileHovered) {
  MainForm form;
  Label link(form, Rect{}, "link");
  Label caption(form, Rect{}, "caption");
  // The hover colour 0x00FF00 with underline on; caption gets no hover style and serves as the
  // contrast.
  link.setHoverStyle(0x00FF00, true);

  // The font is captured before hovering, so the later checks can show that it returns unchanged.
  const Font plain = link.font();
  EXPECT_EQ(link.effectiveFont(), plain);

  link.setHovered(true);
  caption.setHovered(true);
  EXPECT_TRUE(link.hovered());
  EXPECT_EQ(link.effectiveFont().color, 0x00FF00u);
  EXPECT_TRUE(link.effectiveFont().underline);
  // Hovering changes only colour and underline in effectiveFont; the face and the stored font()
  // stay as they were.
  EXPECT_EQ(link.effectiveFont().face, plain.face);
  EXPECT_EQ(link.font(), plain);
  EXPECT_EQ(caption.effectiveFont(), caption.font());  // no hover style: never changes

  link.setHovered(false);
  EXPECT_EQ(link.effectiveFont(), plain);
}

TEST(ControlEvents, ClicksAndEnterFireTheirLinkedPoints) {
  MainForm form;
  Label link(form, Rect{}, "link");
  Button button(form, Rect{}, "Расчитать");
  Edit edit(form, Rect{}, "K*sin(X) + K");
  test::Recorder sink;
  // Each source goes to a different point of one Recorder, so the point number in each call shows
  // which event fired.
  link.onClick.connect(sink, 0);
  button.onClick.connect(sink, 1);
  edit.onEnter.connect(sink, 2);

  link.click();
  button.click();
  edit.pressEnter();

  ASSERT_EQ(sink.calls.size(), 3u);
  EXPECT_EQ(sink.calls[0].point, 0);
  // Clicks carry an empty value, while Enter carries the edit's current text as a String.
  EXPECT_TRUE(sink.calls[0].value.isEmpty());
  EXPECT_EQ(sink.calls[1].point, 1);
  EXPECT_TRUE(sink.calls[1].value.isEmpty());
  EXPECT_EQ(sink.calls[2].point, 2);
  EXPECT_EQ(sink.calls[2].value.type, ValueType::String);
  EXPECT_EQ(sink.calls[2].value.string, "K*sin(X) + K");
  EXPECT_EQ(edit.text(), "K*sin(X) + K");
  EXPECT_EQ(button.caption(), "Расчитать");
}

TEST(CheckBoxState, ReadsAsOneOrZero) {
  MainForm form;
  CheckBox box(form, Rect{245, 23, 145, 20}, "- учитывать знак числа", false);
  // Point 0 with an empty argument value reads the state as an Integer, 0 or 1.
  EXPECT_EQ(box.data(0, Value{}).type, ValueType::Integer);
  EXPECT_EQ(box.data(0, Value{}).integer, 0);
  box.setChecked(true);
  EXPECT_TRUE(box.checked());
  EXPECT_EQ(box.data(0, Value{}).integer, 1);
  box.setChecked(false);
  EXPECT_EQ(box.data(0, Value{}).integer, 0);
}

// Collects checked() of each radio in the given order, so a whole set of states can be compared in
// one expectation.
std::vector<bool> checkedStates(const std::vector<const RadioButton*>& radios) {
  std::vector<bool> states;
  for (const RadioButton* radio : radios) states.push_back(radio->checked());
  return states;
}

// hex and dec share the Panel radix, byte and word share the Panel width, and both panels sit in
// one GroupBox.
TEST(RadioButtonSet, ExcludesOnlyWithinItsParent) {
  MainForm form;
  GroupBox box(form, Rect{5, 357, 420, 88}, "Разметка таблицы");
  Panel radix(box, Rect{245, 42, 54, 40});
  Panel width(box, Rect{340, 42, 54, 40});
  RadioButton hex(radix, Rect{0, 0, 55, 20}, "HEX", true);
  // A checked CheckBox placed between the radios of radix; the check on unrelated.checked() below
  // shows that selecting radios never clears it.
  CheckBox unrelated(radix, Rect{}, "box", true);
  RadioButton dec(radix, Rect{0, 20, 55, 20}, "DEC", false);
  RadioButton byte(width, Rect{0, 0, 55, 20}, "Byte", true);
  RadioButton word(width, Rect{0, 20, 55, 20}, "Word", false);
  const std::vector<const RadioButton*> all = {&hex, &dec, &byte, &word};

  EXPECT_EQ(checkedStates(all), (std::vector<bool>{true, false, true, false}));
  dec.select();
  EXPECT_EQ(checkedStates(all), (std::vector<bool>{false, true, true, false}));
  // Selecting word unchecks byte only, since hex and dec belong to the other panel.
  word.select();
  EXPECT_EQ(checkedStates(all), (std::vector<bool>{false, true, false, true}));
  // Selecting the radio that is already checked changes nothing.
  word.select();
  EXPECT_EQ(checkedStates(all), (std::vector<bool>{false, true, false, true}));
  hex.select();
  EXPECT_EQ(checkedStates(all), (std::vector<bool>{true, false, false, true}));
  EXPECT_TRUE(unrelated.checked());
  // A RadioButton reads through data as 1 when checked and 0 when not, like a CheckBox.
  EXPECT_EQ(hex.data(0, Value{}).integer, 1);
  EXPECT_EQ(dec.data(0, Value{}).integer, 0);
}

// Exclusion also applies at construction: building a second radio as checked unchecks the first
// one of the same panel.
TEST(RadioButtonSet, OneMadeCheckedUnchecksTheOthers) {
  MainForm form;
  Panel panel(form, Rect{});
  RadioButton first(panel, Rect{}, "a", true);
  RadioButton second(panel, Rect{}, "b", true);
  EXPECT_FALSE(first.checked());
  EXPECT_TRUE(second.checked());
}

}  // namespace
}  // namespace rovenda
