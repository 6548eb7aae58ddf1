#include "elements/memory.h"

namespace rovenda {

void Memory::input(int point, const Value& value) {
  if (point == 0) held_ = value;
}

Value Memory::data(int point, const Value& request) {
  return point == 0 ? held_ : Element::data(point, request);
}

}  // namespace rovenda
