#pragma once

#include <string>
#include <string_view>

#include "table/fields.h"
#include "table/run.h"
#include "table/traced_text.h"

namespace rovenda::table {

// A formula failure told in the user's terms.
struct FailurePlace {
  // The index of the formula's character (as typed, counted in characters)
  // whose substitution holds the start of what is shown: each X stands for the X
  // expression, each K for the K text, every other character for itself;
  // past the end, the formula's length.
  int index;
  // That place as "line:column" of the formula as typed.
  std::string lineColumn;
  // The value of X at the failing point, with 17 significant digits, or "?"
  // when the X expression itself cannot be evaluated.
  std::string xValue;
  // The limit of the formula language that the failure met, said plainly:
  // the length of a formula once X and K are inserted, or the depth of its
  // brackets; empty for any other failure.
  std::string limit;
  // What failed where the user typed it: the field that holds it, its
  // first character and its length there, in characters. A calculation
  // shows the text of the operation that failed (the call with its
  // arguments, the operator with its operands), anything else the failing
  // token. Text made of characters from different fields is shown in the
  // formula, over the X and K that they were put in for. At the end of a
  // text (the end of the formula, or the bracket that closes an inserted
  // text) the length is 0.
  TypedField field;
  int start;
  int length;
};

// The status line's text for a failure of the kind.
inline const char* failureText(ErrorKind kind) {
  return kind == ErrorKind::Syntax ? "! синтаксическая ошибка !" : "! ошибка вычислений !";
}

FailurePlace placeOf(const Fields& fields, const FormulaFailure& failure);

// The limit of the formula language that a failure at `offset` of the
// engine's text (Windows-1251 bytes) met, said plainly, `when` after the
// figure ("formula too long: 34,000 characters<when>, at most 32,766"); empty
// when the failure met none.
std::string languageLimit(std::string_view engineText, ErrorKind kind, int offset,
                          std::string_view when);

}  // namespace rovenda::table
