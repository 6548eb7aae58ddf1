#pragma once

#include <cstdint>
#include <optional>

#include "support/reference/element.h"

namespace rovenda {

// Compares two integers read at the moment a value arrives and passes the
// value on to `onTrue` or `onFalse`.
class IfElse : public Element {
 public:
  enum class Test { Equal, NotEqual, Less };

  explicit IfElse(Test test) : test_(test) {}

  // Used in place of reading `second`.
  void setSecondConstant(std::int32_t constant) { secondConstant = constant; }

  void input(int point, const Value& value) override;

  DataLink first;
  DataLink second;
  std::optional<std::int32_t> secondConstant;
  EventLink onTrue;
  EventLink onFalse;

 private:
  void decide(const Value& value);
  std::int32_t readInteger(const DataLink& link);
  bool holds(std::int32_t a, std::int32_t b) const;

  Test test_;
};

}  // namespace rovenda
