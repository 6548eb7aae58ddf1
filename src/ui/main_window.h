#pragma once

#include <QIcon>
#include <memory>
#include <string>

#include "schema/main_schema.h"
#include "ui/qt_platform.h"
#include "ui/view_tree.h"

namespace rovenda::ui {

// The program's icon in its four sizes.
QIcon appIcon();

// The main schema with its widgets: builds the schema on the given platform,
// then a view for every control. Freed in reverse: the views, then the schema.
class MainWindow {
 public:
  MainWindow(Scheduler& scheduler, Shell& shell, QtMessageBox& messageBox,
             std::string tableFile = "table.txt");
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  MainSchema& schema() { return *schema_; }
  const ViewTree& views() const { return *views_; }
  QWidget& window() const { return views_->window(); }

  // Switches link delivery on, then shows the window.
  void show();

 private:
  std::unique_ptr<MainSchema> schema_;
  std::unique_ptr<ViewTree> views_;
};

}  // namespace rovenda::ui
