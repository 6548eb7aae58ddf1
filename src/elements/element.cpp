#include "elements/element.h"

namespace rovenda {

void Element::input(int, const Value&) {}

Value Element::data(int, const Value&) { return Value::noValue(); }

}  // namespace rovenda
