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

const EventLink* Element::relayOf(int) const { return nullptr; }

void EventLink::findWay() const {
  foundIn_ = WiringChanges::count();
  Link at = link_;
  // A chain of relays longer than any schema has is not followed to its
  // end (nor a ring of them); the relay where it stops passes values on.
  for (int hop = 0; at.delivers(); ++hop) {
    const EventLink* relay = hop < 64 ? at.target->relayOf(at.point) : nullptr;
    if (relay == nullptr) {
      way_ = Way{at.target, at.point};
      return;
    }
    at = relay->link_;
  }
  way_ = Way{};
}

Value Element::data(int point, const Value& request) {
  Value answer;
  dataInto(point, request, answer);
  return answer;
}

}  // namespace rovenda
