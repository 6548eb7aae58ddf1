#include "elements/controls/radio_button.h"

#include <utility>

namespace rovenda {

RadioButton::RadioButton(Control& parent, Rect geometry, std::string caption, bool checked)
    : Checkable(parent, geometry, std::move(caption), false) {
  if (checked) select();
}

void RadioButton::select() {
  if (parent() != nullptr) {
    for (Control* sibling : parent()->children()) {
      if (auto* radio = dynamic_cast<RadioButton*>(sibling); radio != nullptr && radio != this) {
        radio->setCheckedState(false);
      }
    }
  }
  setCheckedState(true);
}

}  // namespace rovenda
