#include "support/reference/line_writer.h"

namespace rovenda {

void LineWriter::input(int point, const Value& value) {
  if (point != 0) return;
  NumberText digits;  // a number's text; a string is written where it stands
  stream_.writeLine(value.textView(digits));
}

}  // namespace rovenda
