#pragma once

#include <string>

#include "elements/controls/control.h"

namespace rovenda {

// A push button. None is a default button: Enter elsewhere never presses it.
class Button : public Control {
 public:
  Button(Control& parent, Rect geometry, std::string caption);

  const std::string& caption() const { return caption_; }

  // Fires onClick with an empty value.
  void click();

  EventLink onClick;

 private:
  std::string caption_;
};

}  // namespace rovenda
