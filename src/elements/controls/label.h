#pragma once

#include <optional>
#include <string>

#include "elements/controls/control.h"

namespace rovenda {

// A one-line, left-aligned text. While auto-sized (the default) the view fits
// the label to its text. A hover style, when set, recolours and underlines the
// text while the mouse pointer is over it.
//
// Input point 0: sets the text from a value (a string unchanged, an integer
// in decimal, an empty value as an empty text).
class Label : public Control {
 public:
  Label(Control& parent, Rect geometry, std::string text);

  const std::string& text() const { return text_; }
  void setText(std::string text);

  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);

  void setHoverStyle(ColorRef color, bool underline);
  void setHovered(bool hovered);
  bool hovered() const { return hovered_; }
  // The font to draw with: the hover style applied while hovered.
  Font effectiveFont() const;

  // A click on the label: fires onClick with an empty value.
  void click();

  void input(int point, const Value& value) override;

  EventLink onClick;

 private:
  struct HoverStyle {
    ColorRef color;
    bool underline;
  };

  std::string text_;
  bool autoSize_ = true;
  std::optional<HoverStyle> hoverStyle_;
  bool hovered_ = false;
};

}  // namespace rovenda
