// An integer or text read of a data point must give what the full answer
// reads as: the elements that answer directly and the group faces that pass
// a read on are held to their own dataInto.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "element_support.h"
#include "elements/check_box.h"
#include "support/reference/counter.h"
#include "elements/edit.h"
#include "elements/group_container.h"
#include "elements/main_form.h"
#include "elements/math_parse.h"
#include "elements/radio_button.h"

namespace rovenda {
namespace {

// Reads `point` of `element` both ways.
void expectSameInteger(Element& element, int point, const std::string& trace) {
  // Names the element and point in any failure inside this helper.
  SCOPED_TRACE(trace + " at point " + std::to_string(point));
  // Preloaded with unrelated text, so the direct integer read must not depend on what the buffer
  // already holds.
  Value buffer = Value::ofString("left over from an earlier read");
  EXPECT_EQ(element.integerData(point, emptyRequest, buffer),
            element.data(point, emptyRequest).toInteger());
}

TEST(IntegerData, EditAnswersAsItsTextReads) {
  MainForm form;
  struct Case {
    const char* text;
    bool integerField;
  };
  // Cases cover hexadecimal forms, bare prefixes and signs, a number too large for an int, and
  // texts read by fields that are not integer fields.
  const Case cases[] = {
      {"16", true},   {"-7", true},  {"$1F", true},  {"0x10", true}, {"-", true},
      {"0x", true},   {"$", true},   {"99999999999", true},          {"12abc", false},
      {"-3x", false}, {"&", false},  {"", false},    {"$10", false},  {"+5", false},
  };
  for (const Case& c : cases) {
    Edit edit(form, Rect{}, "");
    // Set before userEdit, so the text is entered as typed into the kind of field under test.
    edit.setIntegerField(c.integerField);
    edit.userEdit(c.text, 0);
    // Point 0 is the edit's data, while 1 and -1 check that points with no data agree as well.
    for (int point : {0, 1, -1}) {
      expectSameInteger(edit, point, std::string(c.text) + (c.integerField ? " (integer)" : ""));
    }
  }
}

TEST(TextData, EditAnswersWithTheTextOfItsValue) {
  MainForm form;
  for (const bool integerField : {false, true}) {
    // Texts include an empty one, prefixes alone, and one longer than a short string, each read by
    // both kinds of field.
    for (const char* text : {"&", ", ", "", "0x1F", "-", "12abc", "a text longer than a short one"}) {
      Edit edit(form, Rect{}, "");
      edit.setIntegerField(integerField);
      edit.userEdit(text, 0);
      for (int point : {0, 1, -1}) {
        SCOPED_TRACE(std::string(text) + (integerField ? " (integer)" : "") + " at point " +
                     std::to_string(point));
        Value buffer = Value::ofString("left over from an earlier read");
        // Scratch for the number's digits that textData may use while building its answer.
        NumberText digits;
        EXPECT_EQ(edit.textData(point, emptyRequest, buffer, digits),
                  edit.data(point, emptyRequest).toText());
      }
    }
  }
}

TEST(IntegerData, ControlsAndCountersAnswerAsTheirValues) {
  MainForm form;
  CheckBox unchecked(form, Rect{}, "", false);
  CheckBox checked(form, Rect{}, "", true);
  RadioButton radio(form, Rect{}, "", true);
  // The first counter is advanced once before the reads; the second runs over negative values.
  Counter counter(1, 100, 1, 1);
  counter.input(Counter::NextPoint, Value{});
  Counter negative(-5, 5, -3, -2);
  const std::pair<Element*, const char*> elements[] = {
      {&unchecked, "unchecked box"}, {&checked, "checked box"},     {&radio, "radio"},
      {&counter, "counter"},         {&negative, "negative counter"},
  };
  for (const auto& [element, name] : elements) {
    // Point 7 lies beyond every element here, so both reads must agree on a point with no data.
    for (int point : {0, 1, 7, -1}) expectSameInteger(*element, point, name);
  }
}

TEST(IntegerData, GroupFacesPassTheReadOnOrAnswerNothing) {
  MainForm form;
  Edit inside(form, Rect{}, "42abc");
  // The outside source answers with text that starts with digits, so the expected integers come
  // from leading digits: 42 from "42abc" and -17 from "-17 apples".
  test::Source outside([](const Value&) { return Value::ofString("-17 apples"); });
  GroupContainer container(0, 0, 2, 2);
  container.ports().dataOutput(0).connect(inside, 0);
  container.dataInput(1).connect(outside, 0);

  for (int point : {0, 1, 2, -1}) {
    expectSameInteger(container, point, "container");
    expectSameInteger(container.ports(), point, "ports");
  }
  Value buffer;
  EXPECT_EQ(container.integerData(0, emptyRequest, buffer), 42);
  // Earlier reads through the loop are forgotten, so the size check counts only the next read.
  outside.requests.clear();
  EXPECT_EQ(container.ports().integerData(1, emptyRequest, buffer), -17);
  EXPECT_EQ(outside.requests.size(), 1u);  // the read reaches the source once
}

TEST(IntegerData, ALinkWithoutDeliveryReadsZero) {
  MainForm form;
  Edit edit(form, Rect{}, "5");
  DeliverySwitch gate;
  DataLink link;
  Value buffer;
  // With no element behind it, or with its gate still off, the link reads 0 rather than the edit's
  // 5.
  EXPECT_EQ(link.readInteger(buffer), 0);  // unlinked
  link.connect(edit, 0, &gate);
  EXPECT_EQ(link.readInteger(buffer), 0);  // delivery still off
  gate.turnOn();
  EXPECT_EQ(link.readInteger(buffer), 5);
}

}  // namespace
}  // namespace rovenda
