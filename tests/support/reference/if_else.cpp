/*
 * Reads both integers when a value arrives, then fires exactly one branch with that value
 * unchanged.
 */
#include "support/reference/if_else.h"

namespace rovenda {

void IfElse::input(int point, const Value& value) {
  if (point == 0) decide(value);
}

void IfElse::decide(const Value& value) {
  const std::int32_t a = readInteger(first);
  // When a constant is set, second is never read.
  const std::int32_t b = secondConstant ? *secondConstant : readInteger(second);
  (holds(a, b) ? onTrue : onFalse).fire(value);
}

std::int32_t IfElse::readInteger(const DataLink& link) { return link.read().toInteger(); }

bool IfElse::holds(std::int32_t a, std::int32_t b) const {
  switch (test_) {
    case Test::Equal: return a == b;
    case Test::NotEqual: return a != b;
    // Less is strict: a = 3 and b = 3 go to onFalse.
    case Test::Less: return a < b;
  }
  // Not reached for the three tests; it gives every path a return.
  return false;
}

}  // namespace rovenda
