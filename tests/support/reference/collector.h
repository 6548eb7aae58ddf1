#pragma once

#include <functional>
#include <utility>

#include "support/reference/element.h"

namespace rovenda::reference {

// Calls a function with every value that reaches any of its input points.
class Collector : public Element {
 public:
  explicit Collector(std::function<void(const Value&)> take) : take_(std::move(take)) {}
  void input(int, const Value& value) override { take_(value); }

 private:
  std::function<void(const Value&)> take_;
};

}  // namespace rovenda::reference
