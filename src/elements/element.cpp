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

void EventLink::follow() const {
  followedIn_ = wiring_.load(std::memory_order_relaxed);
  followed_ = link_;
  // A chain of relays longer than any schema has is not followed to its
  // end (nor a ring of them); the relay where it stops passes values on.
  for (int hop = 0; hop < 64 && followed_.linked(); ++hop) {
    const EventLink* relay = followed_.target->relayOf(followed_.point);
    if (relay == nullptr) return;
    const Link& next = relay->link_;
    // A value reaches the end only if every switch on the way is on; a way
    // through two different switches is left as it is.
    if (followed_.gate != nullptr && next.gate != nullptr && followed_.gate != next.gate) return;
    followed_ = Link{next.target, next.point, followed_.gate != nullptr ? followed_.gate : next.gate};
  }
}

Value Element::data(int point, const Value& request) {
  Value answer;
  dataInto(point, request, answer);
  return answer;
}

}  // namespace rovenda
