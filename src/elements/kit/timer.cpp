#include "elements/kit/timer.h"

namespace rovenda {

Timer::Timer(Scheduler& scheduler, int intervalMs, bool stopAfterFirstTick)
    : scheduler_(scheduler), intervalMs_(intervalMs), stopAfterFirstTick_(stopAfterFirstTick) {}

Timer::~Timer() { stop(); }

void Timer::input(int point, const Value&) {
  switch (point) {
    case StartPoint: start(); break;
    case StopPoint: stop(); break;
    default: break;
  }
}

void Timer::dataInto(int point, const Value&, Value& out) {
  if (point != 0) return out.resetToNoValue();
  out.resetToInteger(running_ ? 1 : 0);
}

void Timer::start() {
  if (running_) return;
  running_ = true;
  const std::uint64_t period = ++period_;
  id_ = scheduler_.startTimer(intervalMs_, [this, period] { tick(period); });
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  scheduler_.stopTimer(id_);
}

void Timer::tick(std::uint64_t period) {
  if (!running_ || period != period_) return;  // a late tick of a stopped period
  onTick.fire(Value{});
  // The handler may have stopped the timer, or stopped and started it anew;
  // only the period that ticked ends here.
  if (stopAfterFirstTick_ && running_ && period == period_) stop();
}

}  // namespace rovenda
