#include "schema/range_panel.h"

namespace rovenda {

RangePanel::RangePanel(GroupPorts& ports, const SchemaContext& context)
    : GroupBase(ports),
      panel(make<Panel>(*context.parent, Rect{340, 42, 54, 40})),
      byteRadio(make<RadioButton>(panel, Rect{0, 0, 55, 20}, "Byte", true)),
      wordRadio(make<RadioButton>(panel, Rect{0, 20, 55, 20}, "Word", false)),
      signedByteLimit(makeEngine(
          context.messageBox,
          "((%1>127)*127) + ((%1<(-128))*(-128)) + %1*(%1>=(-128)and%1<=127) ")),
      signedByteWrap(makeEngine(context.messageBox, "(%1<0)*(256+%1) + (%1>0)*%1 ")),
      signedWordLimit(makeEngine(
          context.messageBox,
          "((%1>32767)*32767) + ((%1<(-32768))*(-32768)) + %1*(%1>=(-32768)and%1<=32767) ")),
      signedWordWrap(makeEngine(context.messageBox, "(%1<0)*(65536+%1) + (%1>0)*%1 ")),
      unsignedByteLimit(
          makeEngine(context.messageBox, "(%1>255)*255 + ((%1>0)and(%1<=255))*%1 ")),
      unsignedWordLimit(
          makeEngine(context.messageBox, "(%1>65535)*65535 + ((%1>0)and(%1<=65535))*%1 ")),
      signSwitch(makeSwitch(IfElse::Test::Equal)),
      signedWidthSwitch(makeSwitch(IfElse::Test::Equal)),
      unsignedWidthSwitch(makeSwitch(IfElse::Test::Equal)),
      paths{makePath(SignedByte), makePath(SignedWord), makePath(UnsignedByte),
            makePath(UnsignedWord)} {
  const Wiring& w = context.wiring;
  w.connect(ports.dataOutput(ByteChosen), byteRadio, 0);
  w.connect(ports.inputEvent(LimitValue), signSwitch, 0);
  w.connect(signSwitch.first, ports, SignedChosen);
  w.connect(signSwitch.onTrue, signedWidthSwitch, 0);
  w.connect(signSwitch.onFalse, unsignedWidthSwitch, 0);

  w.connect(signedWidthSwitch.first, byteRadio, 0);
  w.connect(signedWidthSwitch.onTrue, signedByteLimit, MathParse::CalculatePoint);
  w.connect(signedWidthSwitch.onFalse, signedWordLimit, MathParse::CalculatePoint);
  w.connect(unsignedWidthSwitch.first, byteRadio, 0);
  w.connect(unsignedWidthSwitch.onTrue, unsignedByteLimit, MathParse::CalculatePoint);
  w.connect(unsignedWidthSwitch.onFalse, unsignedWordLimit, MathParse::CalculatePoint);

  w.connect(signedByteLimit.computed, signedByteWrap, MathParse::CalculatePoint);
  w.connect(signedWordLimit.computed, signedWordWrap, MathParse::CalculatePoint);
  w.connect(signedByteWrap.computed, *paths[SignedByte].hub, 0);
  w.connect(signedWordWrap.computed, *paths[SignedWord].hub, 0);
  w.connect(unsignedByteLimit.computed, *paths[UnsignedByte].hub, 0);
  w.connect(unsignedWordLimit.computed, *paths[UnsignedWord].hub, 0);
  for (const Path& path : paths) linkPath(w, path);
}

MathParse& RangePanel::makeEngine(MessageBox& messageBox, const char* formula) {
  MathParse::Settings s;
  s.argCount = 2;
  s.formulaText = formula;
  s.resultKind = MathParse::ResultKind::Integer;
  s.defaultValue = 0.0;
  s.angleUnit = MathParse::AngleUnit::Radians;
  s.nameArg = 0;
  return make<MathParse>(messageBox, s);
}

IfElse& RangePanel::makeSwitch(IfElse::Test test) {
  IfElse& s = make<IfElse>(test);
  s.setSecondConstant(1);
  return s;
}

// A path's elements; Byte texts have 2 hex or 3 decimal digits, Word 4 or 5.
RangePanel::Path RangePanel::makePath(PathIndex index) {
  const int digits = CodeRanges[index].hexDigits;
  return Path{&make<Hub>(1, 2), &makeSwitch(IfElse::Test::NotEqual), &make<IntToHex>(digits),
              &make<StrPad>('0', digits + 1)};
}

// The code goes out first, then the radix switch picks the text.
void RangePanel::linkPath(const Wiring& w, const Path& path) {
  w.connect(path.hub->output(0), ports(), Code);
  w.connect(path.hub->output(1), *path.radixSwitch, 0);
  w.connect(path.radixSwitch->first, ports(), HexChosen);
  w.connect(path.radixSwitch->onTrue, *path.padder, 0);
  w.connect(path.radixSwitch->onFalse, *path.converter, 0);
  w.connect(path.converter->onText, ports(), CodeText);
  w.connect(path.padder->onText, ports(), CodeText);
}

}  // namespace rovenda
