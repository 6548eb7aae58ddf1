#include "elements/controls/button.h"

#include <utility>

namespace rovenda {

Button::Button(Control& parent, Rect geometry, std::string caption)
    : Control(&parent, geometry), caption_(std::move(caption)) {}

void Button::click() { onClick.fire(Value{}); }

}  // namespace rovenda
