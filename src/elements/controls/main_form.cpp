#include "elements/controls/main_form.h"

#include <utility>

#include "elements/controls/vbox_layout.h"

namespace rovenda {

MainForm::MainForm() : Control(nullptr, Rect{382, 309, 431, 450}) {}

MainForm::~MainForm() {
  if (layout_ != nullptr) layout_->formGone();
}

void MainForm::setCaption(std::string caption) {
  caption_ = std::move(caption);
  changed();
}

Point MainForm::position() const { return Point{geometry().left, geometry().top}; }

void MainForm::setPosition(Point position) {
  setGeometry(Rect{position.left, position.top, geometry().width, geometry().height});
}

Size MainForm::clientSize() const { return Size{geometry().width, geometry().height}; }

void MainForm::setClientSize(Size size) {
  setGeometry(Rect{geometry().left, geometry().top, size.width, size.height});
  if (layout_ != nullptr) layout_->place(size.width);
}

}  // namespace rovenda
