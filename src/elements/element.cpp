#include "elements/element.h"

namespace rovenda {

void Element::input(int, const Value&) {}

Value Element::data(int, const Value&) { return Value::noValue(); }

void Element::dataInto(int point, const Value& request, Value& out) { out = data(point, request); }

void answerFromPointZero(int point, const Value& held, Value& out) {
  if (point == 0) {
    out = held;
  } else {
    out = Value::noValue();
  }
}

void answerFromPointZero(int point, std::int32_t held, Value& out) {
  if (point == 0) {
    out.resetToInteger(held);
  } else {
    out = Value::noValue();
  }
}

Value Element::dataThroughInto(int point, const Value& request) {
  Value answer;
  dataInto(point, request, answer);
  return answer;
}

}  // namespace rovenda
