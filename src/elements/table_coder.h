#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "elements/element.h"
#include "elements/scratch.h"

namespace rovenda {

// Makes a number into its table code and the piece of line text that
// stands for it, in one step, with the settings of a run that Prepare reads:
// the code is the number limited to the chosen range, rounded to the nearest
// integer (ties to even), and a negative code plus the range's `wrap`; the
// piece is the prefix, the code as `hexDigits` hexadecimal digits or as
// hexDigits + 1 decimal ones (both zero-filled on the left), and the
// separator. It codes finite numbers of a run whose prefix holds no "%"
// (a placeholder to the formatter it stands in for); every other value
// goes out unchanged on `onOther`.
class TableCoder : public Element {
 public:
  struct Range {
    std::int32_t lowest;
    std::int32_t highest;
    std::int32_t wrap;
    int hexDigits;

    // Every code of the range has room in its digits, in both radixes.
    constexpr bool codesFitDigits() const {
      std::int64_t hexLimit = 1;
      std::int64_t decimalLimit = 10;
      for (int i = 0; i < hexDigits; ++i) {
        hexLimit *= 16;
        decimalLimit *= 10;
      }
      const std::int64_t largest = highest > wrap - 1 ? highest : wrap - 1;
      const std::int64_t smallest = lowest < 0 ? wrap + lowest : lowest;
      return smallest >= 0 && largest < hexLimit && largest < decimalLimit;
    }
  };
  // Indexed by `rangeIndex`.
  using Ranges = std::array<Range, 4>;
  static constexpr int rangeIndex(bool isSigned, bool isByte) {
    return (isSigned ? 0 : 2) + (isByte ? 0 : 1);
  }

  static constexpr int PreparePoint = 0;  // input points
  static constexpr int CodePoint = 1;

  // Every range's codes must fit its digits (Range::codesFitDigits).
  explicit TableCoder(const Ranges& ranges) : ranges_(ranges) {}

  void input(int point, const Value& value) override;
  // Whether the last Prepare found the run's settings ones it codes.
  bool ready() const { return ready_; }

  // Read by Prepare: 1 means signed, Byte, hexadecimal.
  DataLink signedChosen;
  DataLink byteChosen;
  DataLink hexChosen;
  DataLink prefix;
  DataLink separator;

  EventLink onCode;   // the code, an integer
  EventLink onPiece;  // the piece, a string
  EventLink onOther;  // a value it does not code

 private:
  struct Made {
    Value code;
    Value piece;  // the run's piece, with the digits of the last code
    std::uint64_t run = 0;  // the run whose piece it holds
  };

  void prepare();
  void code(const Value& value);
  std::int32_t codeOf(double number) const;
  void writeDigits(char* field, std::uint32_t code) const;

  Ranges ranges_;
  Range range_{};
  bool hex_ = true;
  bool ready_ = false;
  // The piece of the run with room for the code's digits, and where.
  std::string piece_;
  std::size_t digitsAt_ = 0;
  int digits_ = 0;
  std::uint64_t run_ = 0;  // runs are numbered from 1
  Value reading_;
  Scratch<Made> made_;
};

}  // namespace rovenda
