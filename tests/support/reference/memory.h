#pragma once

#include "support/reference/element.h"

namespace rovenda {

// Holds one value: input 0 replaces it, data 0 gives it.
class Memory : public Element {
 public:
  explicit Memory(Value initial) : held_(std::move(initial)) {}

  void input(int point, const Value& value) override;
  void dataInto(int point, const Value& request, Value& out) override;

 private:
  Value held_;
};

}  // namespace rovenda
