#include "window/one_shot_timer.h"

namespace rovenda::window {

OneShotTimer::OneShotTimer(Scheduler& scheduler, int intervalMs, std::function<void()> onTick)
    : scheduler_(scheduler), intervalMs_(intervalMs), onTick_(std::move(onTick)) {}

OneShotTimer::~OneShotTimer() { stop(); }

void OneShotTimer::start() {
  if (running_) return;
  running_ = true;
  const std::uint64_t period = ++period_;
  id_ = scheduler_.startTimer(intervalMs_, [this, period] { tick(period); });
}

void OneShotTimer::stop() {
  if (!running_) return;
  running_ = false;
  scheduler_.stopTimer(id_);
}

void OneShotTimer::tick(std::uint64_t period) {
  if (!running_ || period != period_) return;  // a late tick of a stopped period
  onTick_();
  // The handler may have started the timer anew; only the period that
  // ticked ends here.
  if (running_ && period == period_) stop();
}

}  // namespace rovenda::window
