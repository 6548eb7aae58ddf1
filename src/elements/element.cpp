#include "elements/element.h"

namespace rovenda {

void Element::input(int, const Value&) {}

Value Element::data(int, const Value&) { return Value::noValue(); }

void Element::dataInto(int point, const Value& request, Value& out) { out = data(point, request); }

Value Element::dataThroughInto(int point, const Value& request) {
  Value answer;
  dataInto(point, request, answer);
  return answer;
}

}  // namespace rovenda
