#pragma once

#include <functional>

#include "elements/element.h"

namespace rovenda {

// Sits between an event and its target: sees each value, then passes it on
// to the target the event was linked to, through the same switch.
class Tap : public Element {
 public:
  explicit Tap(EventLink& event) : forward_(event) { event.connect(*this, 0, event.gate()); }
  void input(int, const Value& value) override {
    last = value;
    if (onValue) onValue(value);
    forward_.fire(value);
  }
  Value last;
  std::function<void(const Value&)> onValue;

 private:
  EventLink forward_;
};

}  // namespace rovenda
