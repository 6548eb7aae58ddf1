#include "elements/group_container.h"

namespace rovenda {

void GroupContainer::input(int point, const Value& value) { ports_.passInput(point, value); }


void GroupContainer::dataInto(int point, const Value& request, Value& out) {
  ports_.answerDataOutput(point, request, out);
}

std::int32_t GroupContainer::integerData(int point, const Value& request, Value& buffer) {
  return ports_.answerDataOutputInteger(point, request, buffer);
}

}  // namespace rovenda
