#include "elements/controls/control.h"

#include <algorithm>
#include <utility>

namespace rovenda {

Color Color::buttonFace() { return Color{true, SystemColor::ButtonFace, 0}; }

Color Color::window() { return Color{true, SystemColor::Window, 0}; }

Color Color::ref(ColorRef rgb) { return Color{false, SystemColor::ButtonFace, rgb}; }

Control::Control(Control* parent, Rect geometry) : parent_(parent), geometry_(geometry) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

Control::~Control() {
  for (Control* child : children_) child->parent_ = nullptr;
  if (parent_ != nullptr) std::erase(parent_->children_, this);
}

void Control::setGeometry(Rect geometry) {
  const bool resizing = geometry.width != geometry_.width || geometry.height != geometry_.height;
  geometry_ = geometry;
  if (resizing) {
    for (Control* child : children_) {
      if (child->fillsParent_) child->fitToParent();
    }
  }
  changed();
}

void Control::setFont(Font font) {
  font_ = std::move(font);
  changed();
}

void Control::setBackground(Color color) {
  background_ = color;
  changed();
}

void Control::setFillsParent(bool fills) {
  fillsParent_ = fills;
  if (fills) fitToParent();
}

Rect Control::fillArea() const { return Rect{0, 0, geometry_.width, geometry_.height}; }

void Control::changed() {
  if (view_ != nullptr) view_->modelChanged();
}

void Control::fitToParent() {
  if (parent_ != nullptr) setGeometry(parent_->fillArea());
}

}  // namespace rovenda
