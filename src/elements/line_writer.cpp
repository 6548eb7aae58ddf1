#include "elements/line_writer.h"

namespace rovenda {

void LineWriter::input(int point, const Value& value) {
  if (point == 0) stream_.writeLine(value.toText());
}

}  // namespace rovenda
