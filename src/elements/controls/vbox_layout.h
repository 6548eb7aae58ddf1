#pragma once

#include <vector>

#include "elements/controls/group_box.h"
#include "elements/controls/main_form.h"

namespace rovenda {

// A vertical stack of group boxes over the main window's client area. Every
// item keeps its own height (weight 0); the layout never stretches or shrinks
// a box to the room left. It places its items whenever the form's client area
// changes size; it must not outlive the form nor any of its boxes.
class VBoxLayout {
 public:
  explicit VBoxLayout(MainForm& form, int margin = 5, int gap = 0);
  ~VBoxLayout();
  VBoxLayout(const VBoxLayout&) = delete;
  VBoxLayout& operator=(const VBoxLayout&) = delete;

  // Appends the box, then orders the items by their current tops with one
  // pass from the last item down to the second, swapping an item with its
  // predecessor when its top is smaller. It does not place them: a placement
  // in between would change the tops that later additions are sorted by.
  void add(GroupBox& box);

  // Left `margin`, width clientWidth − 2·margin, own height; tops from
  // `margin` down, each box `gap` below the one before.
  void place(int clientWidth);

  const std::vector<GroupBox*>& items() const { return items_; }
  int margin() const { return margin_; }
  int gap() const { return gap_; }

  // Called by the form when it is freed first.
  void formGone() { form_ = nullptr; }

 private:
  MainForm* form_;
  int margin_;
  int gap_;
  std::vector<GroupBox*> items_;
};

}  // namespace rovenda
