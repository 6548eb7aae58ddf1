#include "support/reference/counter.h"

#include <cstdint>

namespace rovenda {

Counter::Counter(int lowest, int highest, int step, int start)
    : lowest_(lowest), highest_(highest), step_(step), value_(start) {}

void Counter::input(int point, const Value&) {
  switch (point) {
    case NextPoint: next(); break;
    case ResetPoint: reset(); break;
    default: break;
  }
}

void Counter::dataInto(int point, const Value&, Value& out) {
  answerFromPointZero(point, value_, out);
}

void Counter::next() {
  // In 64 bits, so a step near the ends of int cannot overflow; whatever is
  // not wrapped lies between two ints and fits.
  const std::int64_t stepped = std::int64_t{value_} + step_;
  if (stepped > highest_) {
    value_ = lowest_;
  } else if (step_ < 0 && stepped < lowest_) {
    value_ = highest_;
  } else {
    value_ = static_cast<int>(stepped);
  }
}

}  // namespace rovenda
