#pragma once

#include <cstdint>
#include <functional>

#include "window/services.h"

namespace rovenda::window {

// A window timer that ticks once, `intervalMs` after it was started, then
// stops. Starting it while it runs does not restart its period.
class OneShotTimer {
 public:
  OneShotTimer(Scheduler& scheduler, int intervalMs, std::function<void()> onTick);
  ~OneShotTimer();
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;

  void start();
  bool running() const { return running_; }

 private:
  void stop();
  void tick(std::uint64_t period);

  Scheduler& scheduler_;
  int intervalMs_;
  std::function<void()> onTick_;
  bool running_ = false;
  Scheduler::TimerId id_ = 0;
  std::uint64_t period_ = 0;  // counts the starts, so a tick knows its period
};

}  // namespace rovenda::window
