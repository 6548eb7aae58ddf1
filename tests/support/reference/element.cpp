/*
 * Default Element behaviour: inputs do nothing, reads answer no value, and data() returns what
 * dataInto() writes.
 */
#include "support/reference/element.h"

namespace rovenda {

void Element::input(int, const Value&) {}

void Element::dataInto(int, const Value&, Value& out) { out.resetToNoValue(); }

Value Element::data(int point, const Value& request) {
  Value answer;
  dataInto(point, request, answer);
  return answer;
}

}  // namespace rovenda
