#pragma once

#include <string>
#include <vector>

#include "elements/kit/element.h"

namespace rovenda {

// A fixed list of lines: input 0 with a line number fires `onLine` with that
// line, or with an empty string when there is no such line.
class StrList : public Element {
 public:
  explicit StrList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  void input(int point, const Value& value) override;

  EventLink onLine;

 private:
  void sendLine(std::int32_t index);

  std::vector<std::string> lines_;
};

}  // namespace rovenda
