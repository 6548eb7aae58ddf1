#pragma once

#include <QIcon>
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt_platform.h"
#include "ui/save_dialog.h"
#include "ui/widgets.h"
#include "window/window_model.h"

namespace rovenda::ui {

// The program's icon in its four sizes.
QIcon appIcon();

// Every control of the window, by its role.
struct Controls {
  // Source data.
  GroupBoxWidget* sourceBox;
  QLineEdit* firstX;
  FittedLabel* xCaption;
  QLineEdit* lastX;
  FittedLabel* kCaption;
  QLineEdit* k;
  FittedLabel* toCaption;
  QLineEdit* count;
  FittedLabel* countCaption;
  FittedLabel* fromCaption;
  FittedLabel* webLink;
  // Table markup.
  GroupBoxWidget* markupBox;
  QLineEdit* perLine;
  FittedLabel* perLineCaption;
  QCheckBox* sign;
  QLineEdit* prefix;
  FittedLabel* prefixCaption;
  QLineEdit* separator;
  FittedLabel* separatorCaption;
  QWidget* radixPanel;
  QRadioButton* hex;
  QRadioButton* dec;
  QWidget* rangePanel;
  QRadioButton* byte;
  QRadioButton* word;
  // Formula.
  GroupBoxWidget* formulaBox;
  PushButton* help;
  PushButton* draft;
  FittedLabel* errorLabel;
  PushButton* calculate;
  QLineEdit* formula;
  FittedLabel* statusLabel;
  // Preview.
  GroupBoxWidget* previewBox;
  GraphWidget* graph;
  QRadioButton* formulaSeries;
  QRadioButton* tableSeries;
};

// The window model with its widgets: the main window at its fixed place and
// size, the four group boxes stacked in it, each control at its place, made
// group by group (source data, markup, formula, preview) in the order that
// Tab follows. What the user does goes to the model; what the model tells
// comes back to the widgets. The preview's context menu and Ctrl+S save the
// last run's table; the menu also shows its quality report.
class MainWindow : public QObject, private window::WindowObserver {
 public:
  MainWindow(Scheduler& scheduler, Shell& shell, QtMessageBox& messageBox,
             std::string tableFile = "table.txt");
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  window::WindowModel& model() { return model_; }
  const Controls& controls() const { return c_; }
  QWidget& window() const { return *window_; }

  void show() { window_->show(); }

 private:
  void buildSourceData();
  void buildMarkup();
  void buildFormula();
  void buildPreview();
  void connectFields();
  void connectSwitches();
  void connectButtons();
  void connectTableMenu();
  void showTableMenu(QPoint at);
  void setTabOrder();
  QLineEdit* fieldOf(table::TypedField field) const;

  void statusChanged() override;
  void previewChanged() override;
  void focusRequested(table::TypedField field, int start, int length) override;

  window::WindowModel model_;
  std::unique_ptr<QWidget> window_;
  Controls c_{};
  QtMessageBox& messageBox_;
  QtSaveDialog saveDialog_;
};

}  // namespace rovenda::ui
