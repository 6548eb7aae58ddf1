#pragma once

#include "support/reference/element.h"

namespace rovenda {

// On input 0 sends a value on: the one read from `source` when it is linked,
// else its own `value` (empty unless set). The incoming value is not used.
class SendValue : public Element {
 public:
  void input(int point, const Value& value) override;

  Value value;
  DataLink source;
  EventLink onSend;
};

}  // namespace rovenda
