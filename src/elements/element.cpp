#include "elements/element.h"

namespace rovenda {

void Element::input(int, const Value&) {}

void Element::dataInto(int, const Value&, Value& out) { out.resetToNoValue(); }

std::int32_t Element::integerData(int point, const Value& request, Value& buffer) {
  dataInto(point, request, buffer);
  return buffer.toInteger();
}

std::string_view Element::textData(int point, const Value& request, Value& buffer,
                                   NumberText& digits) {
  dataInto(point, request, buffer);
  return buffer.textView(digits);
}

Value Element::data(int point, const Value& request) {
  Value answer;
  dataInto(point, request, answer);
  return answer;
}

}  // namespace rovenda
