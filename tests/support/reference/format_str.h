#pragma once

#include <string>
#include <vector>

#include "support/reference/element.h"

namespace rovenda {

// Fills a mask with argument texts as table::fillMask does. Argument k (1 to
// argCount) is read from `argument(k)` when it is linked, else it is the
// incoming value's text; every argument is read for every value.
class FormatStr : public Element {
 public:
  FormatStr(int argCount, std::string mask);

  DataLink& argument(int k) { return arguments_.at(static_cast<std::size_t>(k - 1)); }

  void input(int point, const Value& value) override;

  EventLink onResult;

 private:
  std::vector<DataLink> arguments_;
  std::string mask_;
};

}  // namespace rovenda
