#pragma once

#include "support/reference/element.h"

namespace rovenda {

// Replaces every occurrence of a search text in a source text, as
// table::replaceEvery does. Each of the three texts is read from its data
// input when that is linked, else it is the incoming value's text. Fires
// `onResult` with the string.
class Replace : public Element {
 public:
  void input(int point, const Value& value) override;

  DataLink source;
  DataLink search;
  DataLink replacement;
  EventLink onResult;
};

// The text of a data input when it is linked, else the incoming value's.
std::string textOf(const DataLink& link, const Value& incoming);

}  // namespace rovenda
