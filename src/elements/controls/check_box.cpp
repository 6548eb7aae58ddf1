#include "elements/controls/check_box.h"

#include <utility>

namespace rovenda {

Checkable::Checkable(Control& parent, Rect geometry, std::string caption, bool checked)
    : Control(&parent, geometry), caption_(std::move(caption)), checked_(checked) {}

void Checkable::setCheckedState(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  changed();
}

void Checkable::dataInto(int point, const Value&, Value& out) {
  answerFromPointZero(point, checked_ ? 1 : 0, out);
}

}  // namespace rovenda
