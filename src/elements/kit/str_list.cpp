#include "elements/kit/str_list.h"

namespace rovenda {

void StrList::input(int point, const Value& value) {
  if (point == 0) sendLine(value.toInteger());
}

void StrList::sendLine(std::int32_t index) {
  const bool exists = index >= 0 && static_cast<std::size_t>(index) < lines_.size();
  onLine.fire(Value::ofString(exists ? lines_[static_cast<std::size_t>(index)] : std::string{}));
}

}  // namespace rovenda
