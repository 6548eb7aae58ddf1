#pragma once

#include <string>

#include "elements/controls/check_box.h"

namespace rovenda {

// One of a set of exclusive choices: the radio buttons with the same parent.
// Made checked, or selected later, it unchecks every other radio button of
// its parent, so a parent never holds more than one checked.
class RadioButton : public Checkable {
 public:
  RadioButton(Control& parent, Rect geometry, std::string caption, bool checked);

  void select();
};

}  // namespace rovenda
