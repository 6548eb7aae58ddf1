#include "elements/group_container.h"

namespace rovenda {

void GroupContainer::input(int point, const Value& value) {
  if (point >= 0 && point < ports_.inputCount()) ports_.inputEvent(point).fire(value);
}

Value GroupContainer::data(int point, const Value& request) {
  return dataThroughInto(point, request);
}

void GroupContainer::dataInto(int point, const Value& request, Value& out) {
  if (point < 0 || point >= ports_.dataOutputCount()) {
    out.resetToNoValue();
    return;
  }
  ports_.dataOutput(point).readInto(out, request);
}

}  // namespace rovenda
