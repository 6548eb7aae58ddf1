#include "elements/send_value.h"

namespace rovenda {

void SendValue::input(int point, const Value&) {
  if (point != 0) return;
  if (source.linked()) {
    const auto reading = readings_.lease();
    source.readInto(*reading);
    onSend.fire(*reading);
  } else {
    onSend.fire(value);
  }
}

}  // namespace rovenda
