#pragma once

#include <cstdint>

#include "support/reference/element.h"

namespace rovenda {

// Counts i from 0 up to an end read once at the start (excluded), firing
// `onIteration` with each i; a stop request made during an iteration ends the
// loop after that iteration.
class ForLoop : public Element {
 public:
  static constexpr int StartPoint = 0;
  static constexpr int StopPoint = 1;

  void input(int point, const Value& value) override;

  // The counter: the point being worked on, or where the last loop ended.
  std::int32_t counter() const { return counter_; }

  DataLink end;
  EventLink onIteration;

 private:
  void start();
  void stop() { stopRequested_ = true; }

  bool stopRequested_ = false;
  std::int32_t counter_ = 0;
};

}  // namespace rovenda
