#pragma once

#include <array>

#include "elements/group_base.h"
#include "elements/hub.h"
#include "elements/if_else.h"
#include "elements/int_to_hex.h"
#include "elements/math_parse.h"
#include "elements/panel.h"
#include "elements/radio_button.h"
#include "elements/str_pad.h"
#include "schema/schema_context.h"

namespace rovenda {

// Limits each value to a Byte or a Word, signed or unsigned, with fixed
// formulas, and gives its code and the code's text.
// Input 0: convert. Events: 0 code (integer), 1 code text.
// Data inputs: 0 signed (1 = signed), 1 hexadecimal (1 = HEX).
class RangePanel : public GroupBase {
 public:
  static constexpr int Inputs = 1, Events = 2, DataOutputs = 0, DataInputs = 2;
  enum Input : int { LimitValue = 0 };
  enum Event : int { Code = 0, CodeText = 1 };
  enum DataInput : int { SignedChosen = 0, HexChosen = 1 };

  // One way from a value to its text: signed or unsigned, Byte or Word.
  struct Path {
    Hub* hub;
    IfElse* radixSwitch;
    IntToHex* converter;
    StrPad* padder;
  };
  enum PathIndex { SignedByte, SignedWord, UnsignedByte, UnsignedWord };

  RangePanel(GroupPorts& ports, const SchemaContext& context);

  Panel& panel;
  RadioButton& byteRadio;
  RadioButton& wordRadio;
  MathParse& signedByteLimit;
  MathParse& signedByteWrap;
  MathParse& signedWordLimit;
  MathParse& signedWordWrap;
  MathParse& unsignedByteLimit;
  MathParse& unsignedWordLimit;
  IfElse& signSwitch;
  IfElse& signedWidthSwitch;
  IfElse& unsignedWidthSwitch;
  std::array<Path, 4> paths;

 private:
  MathParse& makeEngine(MessageBox& messageBox, const char* formula);
  IfElse& makeSwitch(IfElse::Test test);
  Path makePath(int digits);
  void linkPath(const Wiring& w, const Path& path);
};

}  // namespace rovenda
