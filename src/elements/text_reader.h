#pragma once

#include <string_view>

#include "elements/element.h"

namespace rovenda {

// Reads the text of a data input when it is linked, else takes the incoming
// value's text (both as Value::toText gives them), into buffers it keeps
// from read to read. The text is valid until the next read.
class TextReader {
 public:
  std::string_view read(const DataLink& link, const Value& incoming) {
    if (!link.linked()) return incoming.textView(text_);
    link.readInto(value_);
    return value_.textView(text_);
  }
  // As read(), but the text may be viewed where the element read holds it:
  // valid only until the next read or event, so for a caller that is done
  // with it before it reads or fires anything else.
  std::string_view readForImmediateUse(const DataLink& link, const Value& incoming) {
    if (!link.linked()) return incoming.textView(text_);
    return link.readText(value_, text_);
  }

 private:
  Value value_;
  NumberText text_;
};

}  // namespace rovenda
