#pragma once

#include <string>
#include <vector>

#include "elements/element.h"

namespace rovenda {

// Fills a mask with argument texts. Argument k (1 to argCount) is read from
// `argument(k)` when it is linked, else it is the incoming value's text. In
// passes k = 1, 2, ... every "%k" of the text built so far that is not
// directly followed by a decimal digit is replaced by argument k; so a "%m"
// inside the text put in for "%k" is replaced too when m > k.
class FormatStr : public Element {
 public:
  FormatStr(int argCount, std::string mask);

  DataLink& argument(int k) { return arguments_.at(static_cast<std::size_t>(k - 1)); }

  void input(int point, const Value& value) override;

  EventLink onResult;

 private:
  void format(const Value& value);

  std::vector<DataLink> arguments_;
  std::string mask_;
};

}  // namespace rovenda
