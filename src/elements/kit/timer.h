#pragma once

#include <cstdint>

#include "elements/kit/element.h"
#include "window/services.h"

namespace rovenda {

// A window timer: fires `onTick` with an empty value every `intervalMs` while
// it runs. Starting a running timer does not restart its period. With
// `stopAfterFirstTick` it stops once its first tick has been handled.
class Timer : public Element {
 public:
  static constexpr int StartPoint = 0;
  static constexpr int StopPoint = 1;

  Timer(Scheduler& scheduler, int intervalMs, bool stopAfterFirstTick);
  ~Timer() override;

  bool running() const { return running_; }

  void input(int point, const Value& value) override;
  void dataInto(int point, const Value& request, Value& out) override;
  // Data 0: integer 1 while running, 0 when stopped.

  EventLink onTick;

 private:
  void start();
  void stop();
  void tick(std::uint64_t period);

  Scheduler& scheduler_;
  int intervalMs_;
  bool stopAfterFirstTick_;
  bool running_ = false;
  Scheduler::TimerId id_ = 0;
  std::uint64_t period_ = 0;  // counts the starts, so a tick knows its period
};

}  // namespace rovenda
