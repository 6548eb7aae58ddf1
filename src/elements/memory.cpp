#include "elements/memory.h"

namespace rovenda {

void Memory::input(int point, const Value& value) {
  if (point == 0) held_ = value;
}

Value Memory::data(int point, const Value& request) { return dataThroughInto(point, request); }

void Memory::dataInto(int point, const Value&, Value& out) {
  answerFromPointZero(point, held_, out);
}

}  // namespace rovenda
