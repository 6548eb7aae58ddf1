#include "support/reference/hub.h"

#include <algorithm>

namespace rovenda {

Hub::Hub(int inputs, int outputs)
    : inputs_(std::max(inputs, 0)), outputs_(static_cast<std::size_t>(std::max(outputs, 0))) {}

void Hub::input(int point, const Value& value) {
  if (point >= 0 && point < inputs_) fanOut(value);
}

void Hub::fanOut(const Value& value) {
  // The incoming value may belong to an element that an earlier output's
  // chain changes; every output gets the value as it arrived, which no
  // receiver can change.
  const Value arrived = value;
  for (const EventLink& output : outputs_) output.fire(arrived);
}

}  // namespace rovenda
