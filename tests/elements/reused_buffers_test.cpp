// Elements keep their texts in buffers from one call to the next. These
// tests check that a reused buffer never shows what it held before, and that
// a call nested in the chain behind another (the chain leads back to the same
// element) leaves the value that the outer call fired as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "elements/check_box.h"
#include "support/reference/counter.h"
#include "elements/edit.h"
#include "support/reference/format_str.h"
#include "elements/group_container.h"
#include "elements/hub.h"
#include "support/reference/int_to_hex.h"
#include "elements/main_form.h"
#include "elements/memory.h"
#include "support/reference/replace.h"
#include "elements/scratch.h"
#include "elements/send_value.h"
#include "support/reference/str_cat.h"
#include "support/reference/str_pad.h"
#include "recorder.h"
#include "same_value.h"

namespace rovenda {
namespace {

using test::expectSameValue;
using test::Recorder;

// Long enough that a buffer holding it has storage of its own to reuse.
const std::string kLongText = "a text too long to be kept inside the string object itself";

// A value with every part set, as a buffer that held something else.
Value usedBuffer() {
  // Sets the list, the real, the text and the integer, so any part a read fails to reset shows up
  // against the expected value.
  Value used = Value::list({Value::ofReal(2.5), Value::ofString(kLongText)});
  used.integer = 9;
  return used;
}

// Leases act like a stack. A lease taken while another is held gets its own string, and after
// release the next lease gets the most recently returned one: inner's first, then outer's once
// both are back.
TEST(Scratch, NestedLeasesGetSetsOfTheirOwnAndLaterLeasesReuseThem) {
  Scratch<std::string> scratch;
  const std::string* outerSet = nullptr;
  const std::string* innerSet = nullptr;
  {
    const auto outer = scratch.lease();
    *outer = "outer";
    outerSet = &*outer;
    {
      const auto inner = scratch.lease();
      *inner = "inner";
      innerSet = &*inner;
    }
    EXPECT_NE(innerSet, outerSet);
    EXPECT_EQ(*outer, "outer");
    const auto again = scratch.lease();
    EXPECT_EQ(&*again, innerSet);
  }
  const auto next = scratch.lease();
  EXPECT_EQ(&*next, outerSet);
}

// Point 1 of each element has no data and must give noValue. An integer field holding only "0x"
// gives an empty Value, which is a different answer.
TEST(ReusedBuffers, ADataPointAnswersIntoAUsedBufferExactlyAsItAnswersAFreshOne) {
  MainForm form;
  Edit text(form, Rect{}, "2*pi");
  Edit count(form, Rect{}, "16");
  count.setIntegerField(true);
  Edit unfinished(form, Rect{}, "0x");
  unfinished.setIntegerField(true);
  Memory cell(Value::ofString("K"));
  StrCat line;
  // Appended once, so the line's data at point 0 is "&80, ".
  line.input(StrCat::AppendPoint, Value::ofString("&80, "));
  CheckBox check(form, Rect{}, "signed", true);
  Counter counter(1, 100, 1, 7);

  struct Case {
    Element* element;
    int point;
    Value expected;
  };
  // The counter's data at point 0 is expected to be 7.
  const Case cases[] = {
      {&text, 0, Value::ofString("2*pi")},      {&count, 0, Value::ofInteger(16)},
      {&unfinished, 0, Value{}},                {&text, 1, Value::noValue()},
      {&cell, 0, Value::ofString("K")},         {&cell, 1, Value::noValue()},
      {&line, 0, Value::ofString("&80, ")},     {&line, 1, Value::noValue()},
      {&check, 0, Value::ofInteger(1)},         {&check, 1, Value::noValue()},
      {&counter, 0, Value::ofInteger(7)},       {&counter, 1, Value::noValue()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toText() + " at point " + std::to_string(c.point));
    // Each case starts from a freshly used buffer, and the answer is compared with data() into a
    // new value as well.
    Value buffer = usedBuffer();
    c.element->dataInto(c.point, Value{}, buffer);
    expectSameValue(buffer, c.expected);
    expectSameValue(c.element->data(c.point, Value{}), c.expected);
  }
}

// "2*pj" and "3*pi" match the previous text's length and "2*p" is shorter. Returning to "2*pi"
// checks that the buffer still holding the last text shows the field's text now.
TEST(ReusedBuffers, AFieldReadIntoItsOwnLastTextOrOneOfTheSameLengthGivesItsTextNow) {
  MainForm form;
  Edit field(form, Rect{}, "2*pi");
  Value buffer;
  for (const char* text : {"2*pi", "2*pj", "3*pi", "2*pi", "2*p", "2*pi"}) {
    SCOPED_TRACE(text);
    field.setText(text);
    field.dataInto(0, Value{}, buffer);
    expectSameValue(buffer, Value::ofString(text));
  }
}

TEST(ReusedBuffers, ReadsThroughAGroupAndThroughAnOffLinkAnswerExactly) {
  DeliverySwitch delivery;
  const Wiring wiring(&delivery);
  GroupContainer container(0, 0, 1, 1);
  Memory inside(Value::ofString("inside"));
  Memory outside(Value::ofString("outside"));
  wiring.connect(container.ports().dataOutput(0), inside, 0);
  wiring.connect(container.dataInput(0), outside, 0);
  DataLink reader;
  wiring.connect(reader, container, 0);

  Value buffer = usedBuffer();
  reader.readInto(buffer);
  // With delivery off, even a read through the group answers noValue over the used buffer.
  expectSameValue(buffer, Value::noValue());  // delivery is still off

  delivery.turnOn();
  reader.readInto(buffer);
  expectSameValue(buffer, Value::ofString("inside"));
  // The ports answer their data input 0 from outside, and point 1 of the container, beyond its one
  // output, gives noValue.
  container.ports().dataInto(0, Value{}, buffer);
  expectSameValue(buffer, Value::ofString("outside"));
  container.dataInto(1, Value{}, buffer);
  expectSameValue(buffer, Value::noValue());
}

// Sends `outer` into input 0 of `element`; the chain behind `event` sends
// `inner` (after `between`, if given) in the middle of the outer call. The
// outer value must still be what it was when the nested call has returned.
void expectNestedCallLeavesOuterValue(Element& element, EventLink& event, const Value& outer,
                                      const Value& inner, const std::string& outerText,
                                      const std::string& innerText,
                                      const std::function<void()>& between = {}) {
  Recorder sink;
  std::string outerAfterNested;
  // Reacts only on the first recorded call, so the nested input does not start a further nested
  // call.
  sink.reaction = [&](int, const Value& fired) {
    if (sink.calls.size() != 1) return;
    if (between) between();
    element.input(0, inner);
    // Read after the nested call returns: if the element had fired its reused buffer, this would
    // show the inner text.
    outerAfterNested = fired.toText();
  };
  event.connect(sink, 0);

  element.input(0, outer);

  EXPECT_EQ(outerAfterNested, outerText);
  // The sink sees the outer value first, then the inner one fired during it.
  EXPECT_EQ(sink.texts(), (std::vector<std::string>{outerText, innerText}));
}

TEST(ReusedBuffers, NestedCallLeavesTheOuterValueOfEveryElementThatFiresABuffer) {
  {
    SCOPED_TRACE("Hub");
    // Output 0 leads to the nested call before output 1 fires. So the second output hears the
    // inner value first and the outer long text after it.
    Hub hub(1, 2);
    Recorder second;
    hub.output(1).connect(second, 0);
    expectNestedCallLeavesOuterValue(hub, hub.output(0), Value::ofString(kLongText),
                                     Value::ofString("inner"), kLongText, "inner");
    EXPECT_EQ(second.texts(), (std::vector<std::string>{"inner", kLongText}));
  }
  {
    SCOPED_TRACE("Replace");
    // X in the source is replaced by the incoming text, "(1)" outside and "(2)" nested.
    Replace replace;
    Memory source(Value::ofString("K*X + " + kLongText));
    Memory search(Value::ofString("X"));
    replace.source.connect(source, 0);
    replace.search.connect(search, 0);
    expectNestedCallLeavesOuterValue(replace, replace.onResult, Value::ofString("(1)"),
                                     Value::ofString("(2)"), "K*(1) + " + kLongText,
                                     "K*(2) + " + kLongText);
  }
  {
    SCOPED_TRACE("FormatStr");
    // Argument 1 fills %1 from the cell, and the incoming integer fills %2.
    FormatStr formatter(2, "%1=%2");
    Memory name(Value::ofString(kLongText));
    formatter.argument(1).connect(name, 0);
    expectNestedCallLeavesOuterValue(formatter, formatter.onResult, Value::ofInteger(1),
                                     Value::ofInteger(2), kLongText + "=1", kLongText + "=2");
  }
  {
    SCOPED_TRACE("IntToHex");
    // Four hexadecimal digits: 255 gives "00FF" and 16 gives "0010".
    IntToHex converter(4);
    expectNestedCallLeavesOuterValue(converter, converter.onText, Value::ofInteger(255),
                                     Value::ofInteger(16), "00FF", "0010");
  }
  {
    SCOPED_TRACE("StrPad");
    // 7 is padded to "00007"; 65535 already has five digits.
    StrPad padder('0', 5);
    expectNestedCallLeavesOuterValue(padder, padder.onText, Value::ofInteger(7),
                                     Value::ofInteger(65535), "00007", "65535");
  }
  {
    SCOPED_TRACE("SendValue");
    SendValue sender;
    Memory source(Value::ofString(kLongText));
    sender.source.connect(source, 0);
    // Between the calls the source changes to "later", so the nested send fires "later" while the
    // outer still shows the long text.
    expectNestedCallLeavesOuterValue(sender, sender.onSend, Value{}, Value{}, kLongText, "later",
                                     [&] { source.input(0, Value::ofString("later")); });
  }
}

// Placeholders are filled one argument at a time. When the first argument brings in "%3", it is
// taken as a placeholder only where no digit follows: "%31%3" becomes "%31t". The last send, back
// to "b", checks that no pass built from the "%3" text is reused.
TEST(FormatStr, APassIsMadeAgainWhenAnyEarlierArgumentHasChanged) {
  FormatStr formatter(3, "%1%2%3");
  Memory first(Value::ofString("a"));
  Memory third(Value::ofString("s"));
  formatter.argument(1).connect(first, 0);
  formatter.argument(3).connect(third, 0);
  Recorder sink;
  formatter.onResult.connect(sink, 0);

  // Both cells are set before the integer arrives, so each send reads fresh arguments.
  const auto send = [&](const char* firstText, const char* thirdText, int incoming) {
    first.input(0, Value::ofString(firstText));
    third.input(0, Value::ofString(thirdText));
    formatter.input(0, Value::ofInteger(incoming));
  };
  send("a", "s", 1);
  send("b", "s", 1);    // passes 2 and 3 have the same arguments as before
  send("b", "t", 1);    // only the last pass changes
  send("%3", "t", 1);   // "%3" then "1": followed by a digit, no placeholder
  send("%3", "t", 12);  // same first text, the placeholder now kept by "12"
  send("%3", "t", 0);
  send("b", "t", 1);

  EXPECT_EQ(sink.texts(),
            (std::vector<std::string>{"a1s", "b1s", "b1t", "%31t", "%312t", "%30t", "b1t"}));
}

}  // namespace
}  // namespace rovenda
