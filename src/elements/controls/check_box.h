#pragma once

#include <string>
#include <utility>

#include "elements/controls/control.h"

namespace rovenda {

// A captioned control that is either checked or not.
// Data point 0: the integer 1 while checked, 0 otherwise.
class Checkable : public Control {
 public:
  const std::string& caption() const { return caption_; }
  bool checked() const { return checked_; }

  void dataInto(int point, const Value& request, Value& out) override;

 protected:
  Checkable(Control& parent, Rect geometry, std::string caption, bool checked);
  // Tells the view only when the state really changes.
  void setCheckedState(bool checked);

 private:
  std::string caption_;
  bool checked_;
};

class CheckBox : public Checkable {
 public:
  CheckBox(Control& parent, Rect geometry, std::string caption, bool checked)
      : Checkable(parent, geometry, std::move(caption), checked) {}

  void setChecked(bool checked) { setCheckedState(checked); }
};

}  // namespace rovenda
