#pragma once

#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "elements/controls/main_form.h"

namespace rovenda::ui {

class FormView;

// The widgets of a whole control tree: one view per control, made by the
// control's kind, children in creation order. Tab order follows creation
// order, so it runs group by group in build order. The views must go before
// their models: destroy the tree first.
class ViewTree {
 public:
  explicit ViewTree(MainForm& form);
  ~ViewTree();
  ViewTree(const ViewTree&) = delete;
  ViewTree& operator=(const ViewTree&) = delete;

  QWidget& window() const;
  // The widget that shows `control`; null for a control not in the tree.
  QWidget* widgetOf(const Control& control) const;
  // The widgets that Tab visits, in order.
  const std::vector<QWidget*>& tabOrder() const { return tabOrder_; }

 private:
  void build(Control& control, QWidget& parent);

  std::unique_ptr<FormView> window_;
  std::unordered_map<const Control*, QWidget*> widgets_;
  std::vector<QWidget*> tabOrder_;
};

}  // namespace rovenda::ui
