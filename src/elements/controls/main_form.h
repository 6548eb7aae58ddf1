#pragma once

#include <string>

#include "elements/controls/control.h"

namespace rovenda {

class VBoxLayout;

// The program's only top-level window: fixed frame, no minimise or maximise
// box. Its geometry is the position on screen and the size of the client area.
class MainForm : public Control {
 public:
  MainForm();
  ~MainForm() override;

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);

  Point position() const;
  void setPosition(Point position);

  // The client area: the outer 437 × 482 less the window frame.
  Size clientSize() const;
  // The client area receives a size (the platform does so at least once,
  // when the window is shown): the layout, if any, places its items, even
  // when the size has not changed.
  void setClientSize(Size size);

  // The layout that places the group boxes whenever the client area changes
  // size. Set by the layout itself; it must not outlive the form.
  void setLayout(VBoxLayout* layout) { layout_ = layout; }
  VBoxLayout* layout() const { return layout_; }

 private:
  std::string caption_;
  VBoxLayout* layout_ = nullptr;
};

}  // namespace rovenda
