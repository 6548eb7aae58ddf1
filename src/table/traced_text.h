#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/fields.h"

namespace rovenda::table {

// The fields whose texts make up the engine's text for a point.
enum class TypedField : std::uint8_t { Formula, FirstX, LastX, Count, K };

// The text of a field as typed.
const std::string& textOf(const Fields& fields, TypedField field);

// Where one character of the engine's text was typed.
struct Origin {
  // The field that holds it, and its index there in characters. A bracket
  // that closes the text put in for first X, last X or the count stands for
  // the end of that text (its length); the X expression's other characters
  // and the point's number stand for the X they were put in for.
  TypedField field = TypedField::Formula;
  int index = -1;
  // The formula's character whose substitution holds it: itself, or the X
  // or K it was put in for.
  int formulaIndex = -1;

  bool operator==(const Origin&) const = default;
};

// A text with the origin of each of its characters.
struct TracedText {
  std::string text;
  std::vector<Origin> origins;
};

// pointText() for the point written as `point`, in Windows-1251 as the
// engine reads it (one byte a character), each byte with its origin.
TracedText tracedPointText(const Fields& fields, std::string_view point);

}  // namespace rovenda::table
