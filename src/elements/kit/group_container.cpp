#include "elements/kit/group_container.h"

namespace rovenda {

void GroupContainer::input(int point, const Value& value) { ports_.passInput(point, value); }

void GroupContainer::dataInto(int point, const Value& request, Value& out) {
  ports_.answerDataOutput(point, request, out);
}

}  // namespace rovenda
