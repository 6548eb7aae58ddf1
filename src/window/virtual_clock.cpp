/*
 * Runs Scheduler timers on a simulated millisecond clock. Each timer keeps its interval, next due
 * time and an order number, and advance or runUntilIdle fire due timers one by one, the earliest
 * first.
 */
#include "window/virtual_clock.h"

#include <algorithm>

namespace rovenda {

Scheduler::TimerId VirtualClock::startTimer(int intervalMs, std::function<void()> tick) {
  TimerId id = nextId_++;
  // Intervals below 1 ms become 1, so each firing moves the due time forward and the loops end.
  timers_[id] =
      Entry{std::max(intervalMs, 1), now_ + std::max(intervalMs, 1), nextOrder_++, std::move(tick)};
  return id;
}

void VirtualClock::stopTimer(TimerId id) { timers_.erase(id); }

bool VirtualClock::fireNextDue(std::int64_t until) {
  auto next = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.due > until) continue;
    // Ties go to the lower order. A fired timer takes a fresh order, so equally due timers take
    // turns.
    if (next == timers_.end() || it->second.due < next->second.due ||
        (it->second.due == next->second.due && it->second.order < next->second.order)) {
      next = it;
    }
  }
  if (next == timers_.end()) return false;
  now_ = next->second.due;
  next->second.due += next->second.intervalMs;
  next->second.order = nextOrder_++;
  auto tick = next->second.tick;  // the tick may stop (erase) its own timer
  tick();
  return true;
}

void VirtualClock::advance(std::int64_t ms) {
  const std::int64_t until = now_ + ms;
  while (fireNextDue(until)) {
  }
  // The clock ends at `until` even when the last tick came earlier.
  now_ = until;
}

void VirtualClock::runUntilIdle(std::int64_t limitMs) {
  const std::int64_t until = now_ + limitMs;
  // Unlike advance, this leaves now_ at the last fired due time.
  while (!timers_.empty() && fireNextDue(until)) {
  }
}

}  // namespace rovenda
