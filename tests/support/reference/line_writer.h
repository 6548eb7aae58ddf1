#pragma once

#include "support/reference/element.h"
#include "support/reference/file_stream.h"

namespace rovenda {

// Input 0 writes the text of its value as one line of the stream.
class LineWriter : public Element {
 public:
  explicit LineWriter(FileStream& stream) : stream_(stream) {}

  void input(int point, const Value& value) override;

 private:
  FileStream& stream_;
};

}  // namespace rovenda
