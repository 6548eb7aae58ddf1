/*
 * Keeps one value: input 0 overwrites it, and data requests answer with it.
 */
#include "support/reference/memory.h"

namespace rovenda {

void Memory::input(int point, const Value& value) {
  if (point == 0) held_ = value;
}

void Memory::dataInto(int point, const Value&, Value& out) {
  answerFromPointZero(point, held_, out);
}

}  // namespace rovenda
