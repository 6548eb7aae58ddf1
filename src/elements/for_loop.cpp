#include "elements/for_loop.h"

namespace rovenda {

void ForLoop::input(int point, const Value&) {
  switch (point) {
    case StartPoint: start(); break;
    case StopPoint: stop(); break;
    default: break;
  }
}

void ForLoop::start() {
  stopRequested_ = false;
  const std::int32_t last = end.read().toInteger();
  if (last > 0) onStart.fire(Value::ofInteger(last));
  // i < last <= INT32_MAX, so the increment never overflows.
  Value counter;
  for (std::int32_t i = 0; i < last; ++i) {
    counter.resetToInteger(i);
    onIteration.fire(counter);
    if (stopRequested_) break;
  }
}

}  // namespace rovenda
