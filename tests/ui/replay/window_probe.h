#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QAbstractButton;

namespace rovenda::test {

// The window's controls found as a user knows them, through the Qt widget
// tree only: fields by their place in their group box, buttons and switches
// by caption, the status line's two labels by their place and creation
// order, the graph as the preview box's one control that is no button.
// Each has a short name for scenarios and recordings.
class WindowProbe {
 public:
  explicit WindowProbe(QWidget& window);

  QWidget& window() const { return window_; }
  // The control of that name, or the window itself for "window"; throws
  // std::runtime_error for a name it does not know.
  QWidget& widget(const QString& name) const;

  // What a user sees of every control, one "name: state" line each, always
  // in the same order: field texts, switches, the status line's labels, the
  // web link, the focus with the caret and selection, the graph's picture
  // and its tooltip.
  QStringList state() const;

 private:
  QString nameOf(const QWidget* widget) const;
  QString focusLine() const;
  QString previewLine() const;
  QString toolTipLine() const;

  QWidget& window_;
  std::vector<std::pair<QString, QLineEdit*>> fields_;
  std::vector<std::pair<QString, QAbstractButton*>> buttons_;  // push buttons, then switches
  QLabel* errorLabel_;
  QLabel* statusLabel_;
  QLabel* link_;
  QWidget* graph_;
};

}  // namespace rovenda::test
