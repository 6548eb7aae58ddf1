#include "support/reference/str_cat.h"

namespace rovenda {

void StrCat::input(int point, const Value& value) {
  switch (point) {
    case AppendPoint: append(value); break;
    case ClearPoint: clear(); break;
    default: break;
  }
}

void StrCat::dataInto(int point, const Value&, Value& out) {
  answerFromPointZero(point, result_, out);
}

void StrCat::append(const Value& value) {
  // A string is appended directly, skipping the copy that toText would make.
  if (value.type == ValueType::String) {
    result_.string += value.string;
  } else {
    result_.string += value.toText();
  }
  onResult.fire(result_);
}

}  // namespace rovenda
