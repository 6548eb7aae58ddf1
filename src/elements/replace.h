#pragma once

#include <string>
#include <string_view>

#include "elements/element.h"

namespace rovenda {

// Replaces every occurrence of a search text in a source text. Each of the
// three texts is read from its data input when that is linked, else it is
// the incoming value's text. Fires `onResult` with the string.
class Replace : public Element {
 public:
  void input(int point, const Value& value) override;

  DataLink source;
  DataLink search;
  DataLink replacement;
  EventLink onResult;

 private:
  void replace(const Value& value);
};

// `text` with every occurrence of `search` replaced by `insert`, scanning
// from left to right and going on behind each insertion, so inserted text is
// never searched. With `acceptRest`, an occurrence is replaced only when the
// text that follows it is accepted. An empty `search` occurs nowhere.
std::string replaceEvery(std::string_view text, std::string_view search, std::string_view insert,
                         bool (*acceptRest)(std::string_view rest) = nullptr);

}  // namespace rovenda
