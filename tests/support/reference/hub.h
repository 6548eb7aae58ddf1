#pragma once

#include <vector>

#include "support/reference/element.h"

namespace rovenda {

// Fans one value out: any of its input points calls output 0, then output 1,
// and so on, each with its own copy of the value; the whole chain behind an
// output has run before the next one is called.
class Hub : public Element {
 public:
  Hub(int inputs, int outputs);

  EventLink& output(int i) { return outputs_.at(static_cast<std::size_t>(i)); }

  void input(int point, const Value& value) override;

 private:
  void fanOut(const Value& value);

  int inputs_;
  std::vector<EventLink> outputs_;
};

}  // namespace rovenda
