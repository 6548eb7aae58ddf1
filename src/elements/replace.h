#pragma once

#include <string>
#include <string_view>

#include "elements/element.h"
#include "elements/scratch.h"
#include "elements/text_reader.h"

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
  struct Buffers {
    TextReader source, search, replacement;
    Value result;
  };

  void replace(const Value& value);

  Scratch<Buffers> scratch_;
};

// Writes into `out` `text` with every occurrence of `search` replaced by
// `insert`, scanning from left to right and going on behind each insertion,
// so inserted text is never searched. With `acceptRest`, an occurrence is
// replaced only when the text that follows it is accepted. An empty `search`
// occurs nowhere. `out` is emptied first and must not hold any of the texts.
void replaceEvery(std::string& out, std::string_view text, std::string_view search,
                  std::string_view insert, bool (*acceptRest)(std::string_view rest) = nullptr);

}  // namespace rovenda
