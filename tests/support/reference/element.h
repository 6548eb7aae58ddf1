#pragma once

#include <cstdint>

#include "support/reference/value.h"

namespace rovenda {

class EventLink;

// Base of every element of the schema. Points are numbered from 0: an input
// point receives one value; a data point answers a read on demand. An element
// maps each number onto one method of its own.
class Element {
 public:
  Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element() = default;

  // Input point `point` receives `value`. Unknown points ignore it.
  virtual void input(int point, const Value& value);
  // Data point `point` is read; `request` is what the reader hands over
  // (usually empty). The answer is written into `out`: an element that
  // answers with a text it holds copies it into the buffer `out` already
  // has, so a reader that keeps `out` from read to read allocates nothing.
  // Unknown points answer the no-value marker. The one read an element
  // overrides.
  virtual void dataInto(int point, const Value& request, Value& out);
  // The same answer as a value of its own.
  Value data(int point, const Value& request);
};

// The answer of an element with one data point: a copy of `held` (into
// out's own buffers), or the integer `held`, at point 0, the no-value marker
// at any other.
inline void answerFromPointZero(int point, const Value& held, Value& out) {
  if (point == 0) {
    out = held;
  } else {
    out.resetToNoValue();
  }
}
inline void answerFromPointZero(int point, std::int32_t held, Value& out) {
  if (point == 0) {
    out.resetToInteger(held);
  } else {
    out.resetToNoValue();
  }
}
// The same answer read as an integer: the no-value marker reads as 0.
inline std::int32_t integerFromPointZero(int point, std::int32_t held) {
  return point == 0 ? held : 0;
}

// The one switch that lets values travel along links. The main schema turns
// it on just before the window is shown; until then every event and every
// data read through a link goes nowhere. It is never turned off.
class DeliverySwitch {
 public:
  void turnOn() { on_ = true; }
  bool isOn() const { return on_; }

 private:
  bool on_ = false;
};

// A target element and one of its points, with the switch that gates delivery
// (none: always on, for elements used on their own).
struct Link {
  Element* target = nullptr;
  int point = 0;
  const DeliverySwitch* gate = nullptr;

  bool linked() const { return target != nullptr; }
  bool delivers() const { return target != nullptr && (gate == nullptr || gate->isOn()); }
};

// An element's event: calls the linked input point at once, on this thread;
// returns when the whole chain behind it has run. Unlinked: does nothing.
class EventLink {
 public:
  void connect(Element& target, int point, const DeliverySwitch* gate = nullptr) {
    link_ = Link{&target, point, gate};
  }
  bool linked() const { return link_.linked(); }
  const DeliverySwitch* gate() const { return link_.gate; }
  void fire(const Value& value) const {
    if (link_.delivers()) link_.target->input(link_.point, value);
  }

 private:
  Link link_;
};

// What a reader hands over when it asks for nothing in particular: one empty
// value for all, so that a read makes no value of its own.
inline const Value emptyRequest{};

// An element's data input: reads the linked data point at the moment of use.
// Unlinked (or before delivery is on): the no-value marker.
class DataLink {
 public:
  void connect(Element& source, int point, const DeliverySwitch* gate = nullptr) {
    link_ = Link{&source, point, gate};
  }
  bool linked() const { return link_.linked(); }
  Value read(const Value& request = emptyRequest) const {
    return link_.delivers() ? link_.target->data(link_.point, request) : Value::noValue();
  }
  // As read(), into `out` (see Element::dataInto).
  void readInto(Value& out, const Value& request = emptyRequest) const {
    if (link_.delivers()) {
      link_.target->dataInto(link_.point, request, out);
    } else {
      out.resetToNoValue();
    }
  }

 private:
  Link link_;
};

// Makes links that all pass through one delivery switch: the schema and its
// groups wire every event and data input through the same Wiring.
class Wiring {
 public:
  explicit Wiring(const DeliverySwitch* gate = nullptr) : gate_(gate) {}
  void connect(EventLink& event, Element& target, int point) const {
    event.connect(target, point, gate_);
  }
  void connect(DataLink& reader, Element& source, int point) const {
    reader.connect(source, point, gate_);
  }
  const DeliverySwitch* gate() const { return gate_; }

 private:
  const DeliverySwitch* gate_;
};

}  // namespace rovenda
