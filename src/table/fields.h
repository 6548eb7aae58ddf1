#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "table/codes.h"

namespace rovenda::table {

// What a run is made from: the window's fields and switches as typed (texts
// in UTF-8), with the window's start values.
struct Fields {
  std::string formula = "K*sin(X) + K";
  std::string firstX = "0";
  std::string lastX = "2*pi";
  std::string count = "256";
  std::string k = "128";
  bool isSigned = false;
  bool byte = true;
  bool hex = true;
  std::string prefix = "&";
  std::string separator = ", ";
  // The value of the numbers-per-line field ("16"); 0 when it gives none.
  std::int32_t perLine = 16;
  // The command line's wider choice of codes; the window keeps these values,
  // where `byte` chooses 8 or 16 bits, ties to even and saturation.
  std::optional<int> bits;
  Rounding rounding = Rounding::Even;
  Overflow overflow = Overflow::Saturate;
  int frac = 0;
};

// The codes the fields ask for.
inline CodeShape codeShapeOf(const Fields& fields) {
  CodeShape shape = windowShape(fields.isSigned, fields.byte);
  if (fields.bits) shape.bits = *fields.bits;
  shape.rounding = fields.rounding;
  shape.overflow = fields.overflow;
  shape.frac = fields.frac;
  return shape;
}

// The integer that a text starts with: an optional sign, then decimal digits
// up to the first other character, wrapping at 32 bits; 0 without digits.
// The number of values is read this way ("2*128" is 2, " 7" is 0).
std::int32_t leadingInteger(std::string_view text);

// The value of an integer field's text (the numbers-per-line field): a
// decimal integer with an optional "+" or "-", or a hexadecimal one after "$"
// or "0x", letters in any case, nothing else (no blanks). None for any other
// text. A number beyond 32 bits saturates at the nearest limit, so it keeps
// its sign and order: 99999999999 still means "very many", never a wrapped
// negative number.
std::optional<std::int32_t> perLineValue(std::string_view text);

}  // namespace rovenda::table
