#pragma once

#include "elements/controls/control.h"

namespace rovenda {

// A plain container: no caption, no bevel, only its background.
class Panel : public Control {
 public:
  Panel(Control& parent, Rect geometry) : Control(&parent, geometry) {}
};

}  // namespace rovenda
