#pragma once

#include <string>

#include "elements/controls/control.h"

namespace rovenda {

// A framed box with a caption that holds the controls of one group.
class GroupBox : public Control {
 public:
  GroupBox(Control& parent, Rect geometry, std::string caption);

  const std::string& caption() const { return caption_; }

  // Inside the frame, below the caption: 15 pixels off the top and 2 off the
  // other three edges (a 420 × 183 box gives left 2, top 15, 416 × 166).
  Rect fillArea() const override;

 private:
  std::string caption_;
};

}  // namespace rovenda
