#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "window/services.h"

namespace rovenda {

// A scheduler whose time moves only when its owner advances it: the tests'
// clock, and the command-line twin's, which runs the window's timers at once.
// Ticks fire in time order (timers due at the same moment in the order they
// were started).
class VirtualClock : public Scheduler {
 public:
  TimerId startTimer(int intervalMs, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;

  // Moves time forward by `ms`, firing every tick that falls due meanwhile.
  void advance(std::int64_t ms);
  // Advances until no timer is running, or `limitMs` has passed.
  void runUntilIdle(std::int64_t limitMs = 1'000'000);

  std::int64_t now() const { return now_; }
  int runningTimers() const { return static_cast<int>(timers_.size()); }

 private:
  struct Entry {
    int intervalMs;
    std::int64_t due;
    std::uint64_t order;
    std::function<void()> tick;
  };
  bool fireNextDue(std::int64_t until);

  std::int64_t now_ = 0;
  TimerId nextId_ = 1;
  std::uint64_t nextOrder_ = 0;
  std::map<TimerId, Entry> timers_;
};

}  // namespace rovenda
