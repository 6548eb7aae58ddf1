#include "elements/group_container.h"

namespace rovenda {

void GroupContainer::input(int point, const Value& value) {
  if (point >= 0 && point < ports_.inputCount()) ports_.inputEvent(point).fire(value);
}

Value GroupContainer::data(int point, const Value& request) {
  if (point < 0 || point >= ports_.dataOutputCount()) return Element::data(point, request);
  return ports_.dataOutput(point).read(request);
}

}  // namespace rovenda
