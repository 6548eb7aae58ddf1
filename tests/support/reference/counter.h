#pragma once

#include "support/reference/element.h"

namespace rovenda {

// Counts from `lowest` to `highest` by `step`: a step past `highest` wraps to
// `lowest` (past `lowest`, for a negative step, to `highest`); reset goes
// back to `lowest`. Data 0 gives the current value.
class Counter : public Element {
 public:
  static constexpr int NextPoint = 0;
  static constexpr int ResetPoint = 1;

  Counter(int lowest, int highest, int step, int start);

  int value() const { return value_; }

  void input(int point, const Value& value) override;
  void dataInto(int point, const Value& request, Value& out) override;

 private:
  void next();
  void reset() { value_ = lowest_; }

  int lowest_;
  int highest_;
  int step_;
  int value_;
};

}  // namespace rovenda
