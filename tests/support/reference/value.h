#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/fields.h"

namespace rovenda {

using table::leadingInteger;

struct Value;

// Room for the text of a number: an integer's decimal digits, or a real's
// shortest exact form (at most 24 characters).
using NumberText = std::array<char, 32>;

// An array object behind a Value of type Array: item-read by a real index.
class ArrayData {
 public:
  virtual ~ArrayData() = default;
  virtual bool readItem(double index, Value& out) const = 0;
};

// A matrix object behind a Value of type Matrix: item-read by row and column.
class MatrixData {
 public:
  virtual ~MatrixData() = default;
  virtual bool readItem(std::int32_t row, std::int32_t column, Value& out) const = 0;
};

enum class ValueType : std::uint8_t {
  None = 0,
  Integer = 1,
  String = 2,
  Real = 7,
  Array = 13,
  Matrix = 16,
  NoValue = 21,  // what a data point gives when nothing is linked to it
};

// The one value that travels along a link. Texts are UTF-8. `next` chains
// values into a list; the tail is shared and never changed once built.
struct Value {
  ValueType type = ValueType::None;
  std::int32_t integer = 0;
  std::string string;
  double real = 0.0;
  std::shared_ptr<const Value> next;
  const ArrayData* array = nullptr;
  const MatrixData* matrix = nullptr;

  Value() = default;
  Value(const Value&) = default;
  Value(Value&&) noexcept = default;
  Value& operator=(Value&&) noexcept = default;
  Value& operator=(const Value&) = default;

  static Value ofInteger(std::int32_t v);
  static Value ofString(std::string v);
  static Value ofReal(double v);
  static Value ofArray(const ArrayData& a);
  static Value ofMatrix(const MatrixData& m);
  static Value noValue();
  // A list of the items in their order; an empty list is an empty value.
  static Value list(std::vector<Value> items);

  bool isEmpty() const { return type == ValueType::None; }
  bool isNoValue() const { return type == ValueType::NoValue; }

  // Integer unchanged; a string: optional sign, then decimal digits up to
  // the first other character, wrapping at 32 bits (0 without digits).
  // Anything else: 0.
  std::int32_t toInteger() const {
    return type == ValueType::Integer ? integer : nonIntegerToInteger();
  }
  // Integer or real unchanged; a string read as a decimal number; else 0.
  double toNumber() const { return type == ValueType::Real ? real : nonRealToNumber(); }
  // A string unchanged, an integer in decimal, a real in its shortest exact
  // form, anything else empty.
  std::string toText() const;
  // The same text without copying a string: a string is viewed where it
  // stands, a number's text is written into `buffer` and viewed there.
  std::string_view textView(NumberText& buffer) const {
    return type == ValueType::String ? std::string_view(string) : writtenText(buffer);
  }

  // The reset functions make this a fresh value of one type while keeping
  // the string's buffer, so that refilling a value allocates nothing.

  // Makes this an empty string value and returns its string to be filled.
  std::string& resetToString() {
    clearAllAs(ValueType::String);
    return string;
  }
  // Makes this the string value `text`. Bytes that the string already holds
  // are left as they are rather than written again.
  void resetToString(std::string_view text) {
    clearAllButStringAs(ValueType::String);
    if (std::string_view(string) != text) assignString(text);
  }
  // Makes this the integer value `v`.
  void resetToInteger(std::int32_t v) {
    clearAllAs(ValueType::Integer);
    integer = v;
  }
  // Makes this the real value `v`.
  void resetToReal(double v) {
    clearAllAs(ValueType::Real);
    real = v;
  }
  // Makes this the no-value marker; out of line, as it is the answer of
  // the paths that lead nowhere.
  void resetToNoValue();

 private:
  // Every part empty (but the string's buffer kept), of type `t`.
  void clearAllAs(ValueType t) {
    clearAllButStringAs(t);
    string.clear();
  }
  void clearAllButStringAs(ValueType t) {
    type = t;
    integer = 0;
    real = 0.0;
    array = nullptr;
    matrix = nullptr;
    if (next) dropTail();
  }
  // Out of line, as values on the way through links seldom are lists.
  void dropTail();
  // Out of line, as the texts read again and again seldom change.
  void assignString(std::string_view text);
  // toInteger() of anything but an integer.
  std::int32_t nonIntegerToInteger() const;
  // toNumber() of anything but a real.
  double nonRealToNumber() const;
  // textView() of anything but a string.
  std::string_view writtenText(NumberText& buffer) const;
};

}  // namespace rovenda
