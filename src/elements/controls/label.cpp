#include "elements/controls/label.h"

#include <utility>

namespace rovenda {

Label::Label(Control& parent, Rect geometry, std::string text)
    : Control(&parent, geometry), text_(std::move(text)) {}

void Label::setText(std::string text) {
  text_ = std::move(text);
  changed();
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  changed();
}

void Label::setHoverStyle(ColorRef color, bool underline) {
  hoverStyle_ = HoverStyle{color, underline};
  changed();
}

void Label::setHovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  if (hoverStyle_) changed();
}

Font Label::effectiveFont() const {
  Font shown = font();
  if (hovered_ && hoverStyle_) {
    shown.color = hoverStyle_->color;
    shown.underline = hoverStyle_->underline;
  }
  return shown;
}

void Label::click() { onClick.fire(Value{}); }

void Label::input(int point, const Value& value) {
  if (point == 0) setText(value.toText());
}

}  // namespace rovenda
