#include "elements/controls/vbox_layout.h"

#include <utility>

namespace rovenda {

VBoxLayout::VBoxLayout(MainForm& form, int margin, int gap)
    : form_(&form), margin_(margin), gap_(gap) {
  form.setLayout(this);
}

VBoxLayout::~VBoxLayout() {
  if (form_ != nullptr && form_->layout() == this) form_->setLayout(nullptr);
}

void VBoxLayout::add(GroupBox& box) {
  items_.push_back(&box);
  for (std::size_t i = items_.size() - 1; i >= 1; --i) {
    if (items_[i]->geometry().top < items_[i - 1]->geometry().top) {
      std::swap(items_[i], items_[i - 1]);
    }
  }
}

void VBoxLayout::place(int clientWidth) {
  int y = margin_;
  for (GroupBox* box : items_) {
    const int height = box->geometry().height;
    box->setGeometry(Rect{margin_, y, clientWidth - 2 * margin_, height});
    y += height + gap_;
  }
}

}  // namespace rovenda
