#pragma once

#include "support/reference/element.h"

namespace rovenda {

// Builds a text piece by piece: input 0 appends the text of its value and
// fires `onResult` with the whole text; input 1 empties it. Data 0 gives the
// text. `onResult` carries the held text itself rather than a copy, so a long
// text costs nothing per piece; a receiver that keeps it makes its own copy.
class StrCat : public Element {
 public:
  static constexpr int AppendPoint = 0;
  static constexpr int ClearPoint = 1;

  StrCat() : result_(Value::ofString({})) {}

  const std::string& result() const { return result_.string; }

  void input(int point, const Value& value) override;
  void dataInto(int point, const Value& request, Value& out) override;

  EventLink onResult;

 private:
  void append(const Value& value);
  void clear() { result_.string.clear(); }

  Value result_;
};

}  // namespace rovenda
