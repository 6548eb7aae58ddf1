/*
 * The loop runs synchronously: each iteration's chain finishes before the counter advances, and a
 * stop only sets a flag.
 */
#include "support/reference/for_loop.h"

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
  // An end of 0 or less runs no iteration, and counter_ stays 0.
  const std::int32_t last = end.read().toInteger();
  // counter_ < last <= INT32_MAX, so the increment never overflows.
  Value counter;
  for (counter_ = 0; counter_ < last; ++counter_) {
    counter.resetToInteger(counter_);
    onIteration.fire(counter);
    if (stopRequested_) break;
  }
}

}  // namespace rovenda
