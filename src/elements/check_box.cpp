/*
 * A captioned control with a checked flag: setting the same state again does nothing, a real
 * change calls changed(), and data point 0 reports the flag as 1 or 0.
 */
#include "elements/check_box.h"

#include <utility>

namespace rovenda {

Checkable::Checkable(Control& parent, Rect geometry, std::string caption, bool checked)
    : Control(&parent, geometry), caption_(std::move(caption)), checked_(checked) {}

void Checkable::setCheckedState(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  changed();
}

Value Checkable::data(int point, const Value& request) {
  if (point != 0) return Control::data(point, request);
  return Value::ofInteger(checked_ ? 1 : 0);
}

}  // namespace rovenda
