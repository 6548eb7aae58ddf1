/*
 * Builds values of each type and converts them to integers, numbers and text. Each factory starts
 * from a default value and sets only the type and its matching field. list links the nodes through
 * shared pointers. The conversions here cover the types that the header's inline paths pass on,
 * and numbers are printed with to_chars into the caller's buffer.
 */
#include "support/reference/value.h"

#include <charconv>

#include "engine/literal.h"

namespace rovenda {

Value Value::ofInteger(std::int32_t v) {
  Value r;
  r.type = ValueType::Integer;
  r.integer = v;
  return r;
}

Value Value::ofString(std::string v) {
  Value r;
  r.type = ValueType::String;
  r.string = std::move(v);
  return r;
}

Value Value::ofReal(double v) {
  Value r;
  r.type = ValueType::Real;
  r.real = v;
  return r;
}

Value Value::ofArray(const ArrayData& a) {
  Value r;
  r.type = ValueType::Array;
  r.array = &a;
  return r;
}

Value Value::ofMatrix(const MatrixData& m) {
  Value r;
  r.type = ValueType::Matrix;
  r.matrix = &m;
  return r;
}

Value Value::noValue() {
  Value r;
  r.type = ValueType::NoValue;
  return r;
}

// Built from the back so each new node points at the list made so far: for {a, b}, b is made first
// with no tail, then a with next pointing at b. The head node is copied out and shares its tail.
Value Value::list(std::vector<Value> items) {
  std::shared_ptr<const Value> tail;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto node = std::make_shared<Value>(std::move(*it));
    node->next = std::move(tail);
    tail = std::move(node);
  }
  return tail ? *tail : Value{};
}

void Value::dropTail() { next.reset(); }

void Value::assignString(std::string_view text) { string.assign(text); }

void Value::resetToNoValue() { clearAllAs(ValueType::NoValue); }

// Only a string is read; a real gives 0, not its truncation.
std::int32_t Value::nonIntegerToInteger() const {
  return type == ValueType::String ? leadingInteger(string) : 0;
}

double Value::nonRealToNumber() const {
  switch (type) {
    case ValueType::Integer: return integer;
    // An integer is widened to double; a string is read as decimal text; any other type gives 0.
    case ValueType::String: return argumentTextToReal(string);
    default: return 0.0;
  }
}

std::string Value::toText() const {
  NumberText buffer;
  return std::string(textView(buffer));
}

// to_chars on a double writes the shortest text that reads back exactly. Any type other than
// integer or real gives an empty view, and the 32-byte buffer holds either form.
std::string_view Value::writtenText(NumberText& buffer) const {
  std::to_chars_result written{};
  switch (type) {
    case ValueType::Integer: written = std::to_chars(buffer.begin(), buffer.end(), integer); break;
    case ValueType::Real: written = std::to_chars(buffer.begin(), buffer.end(), real); break;
    default: return {};
  }
  return std::string_view(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
}

}  // namespace rovenda
