#pragma once

#include <algorithm>
#include <array>

#include "elements/group_base.h"
#include "elements/hub.h"
#include "elements/if_else.h"
#include "elements/int_to_hex.h"
#include "elements/math_parse.h"
#include "elements/panel.h"
#include "elements/radio_button.h"
#include "elements/str_pad.h"
#include "elements/table_coder.h"
#include "schema/schema_context.h"

namespace rovenda {

// Limits each value to a Byte or a Word, signed or unsigned, with fixed
// formulas, and gives its code and the code's text.
// Input 0: convert. Events: 0 code (integer), 1 code text.
// Data output 0: Byte chosen (1 = Byte).
// Data inputs: 0 signed (1 = signed), 1 hexadecimal (1 = HEX).
class RangePanel : public GroupBase {
 public:
  static constexpr int Inputs = 1, Events = 2, DataOutputs = 1, DataInputs = 2;
  enum Input : int { LimitValue = 0 };
  enum Event : int { Code = 0, CodeText = 1 };
  enum DataOutput : int { ByteChosen = 0 };
  enum DataInput : int { SignedChosen = 0, HexChosen = 1 };

  // One way from a value to its text: signed or unsigned, Byte or Word.
  struct Path {
    Hub* hub;
    IfElse* radixSwitch;
    IntToHex* converter;
    StrPad* padder;
  };
  enum PathIndex { SignedByte, SignedWord, UnsignedByte, UnsignedWord };

  // What the limit formulas and the paths make of a finite value, path by
  // path: the range it is limited to, the wrap of a negative code, and the
  // digits of its hexadecimal text.
  static constexpr TableCoder::Ranges CodeRanges{{
      {-128, 127, 256, 2},
      {-32768, 32767, 65536, 4},
      {0, 255, 0, 2},
      {0, 65535, 0, 4},
  }};
  static_assert(std::ranges::all_of(CodeRanges, &TableCoder::Range::codesFitDigits));
  static_assert(TableCoder::rangeIndex(true, true) == SignedByte &&
                TableCoder::rangeIndex(true, false) == SignedWord &&
                TableCoder::rangeIndex(false, true) == UnsignedByte &&
                TableCoder::rangeIndex(false, false) == UnsignedWord);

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
  Path makePath(PathIndex index);
  void linkPath(const Wiring& w, const Path& path);
};

}  // namespace rovenda
