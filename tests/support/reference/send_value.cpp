#include "support/reference/send_value.h"

namespace rovenda {

void SendValue::input(int point, const Value&) {
  if (point != 0) return;
  if (source.linked()) {
    onSend.fire(source.read());
  } else {
    onSend.fire(value);
  }
}

}  // namespace rovenda
