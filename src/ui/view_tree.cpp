/*
 * Builds one Qt widget per control of a MainForm and parents each widget the way its control is
 * parented. It records which widget shows each control and chains the Tab order. The constructor
 * makes the FormView first. build then walks each control's children depth first, so a parent's
 * view always exists before its children's views. Widgets that take Tab focus are collected in
 * visit order and linked pairwise once the walk ends.
 */
#include "ui/view_tree.h"

#include "ui/control_views.h"

namespace rovenda::ui {

namespace {

// The view for one control, by the control's kind; a plain container for
// panels and any kind without a face of its own.
QWidget* makeView(Control& control, QWidget& parent) {
  // The casts are tried in this order and the first match wins, so a control of two listed kinds
  // gets the earlier view.
  if (auto* box = dynamic_cast<GroupBox*>(&control)) return new GroupBoxView(*box, &parent);
  if (auto* edit = dynamic_cast<Edit*>(&control)) return new EditView(*edit, &parent);
  if (auto* label = dynamic_cast<Label*>(&control)) return new LabelView(*label, &parent);
  if (auto* button = dynamic_cast<Button*>(&control)) return new ButtonView(*button, &parent);
  if (auto* check = dynamic_cast<CheckBox*>(&control)) return new CheckBoxView(*check, &parent);
  if (auto* radio = dynamic_cast<RadioButton*>(&control))
    return new RadioButtonView(*radio, &parent);
  if (auto* grapher = dynamic_cast<Grapher*>(&control)) return new GrapherView(*grapher, &parent);
  return new PanelView(control, &parent);
}

}  // namespace

ViewTree::ViewTree(MainForm& form) : window_(std::make_unique<FormView>(form)) {
  // The form itself is mapped too, so widgetOf on the form gives the window.
  widgets_[&form] = window_.get();
  for (Control* child : form.children()) build(*child, *window_);
  // Links each collected widget to the next one. With fewer than two widgets nothing is linked.
  for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
    QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
  }
}

ViewTree::~ViewTree() = default;

QWidget& ViewTree::window() const { return *window_; }

QWidget* ViewTree::widgetOf(const Control& control) const {
  const auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second;
}

void ViewTree::build(Control& control, QWidget& parent) {
  QWidget* view = makeView(control, parent);
  widgets_[&control] = view;
  // Tests the TabFocus bit, so widgets with StrongFocus or WheelFocus are also collected.
  if (view->focusPolicy() & Qt::TabFocus) tabOrder_.push_back(view);
  for (Control* child : control.children()) build(*child, *view);
}

}  // namespace rovenda::ui
