#include "ui/main_window.h"

// Outside any namespace, as Qt's resource initialiser requires.
static void initIconResource() { Q_INIT_RESOURCE(rovenda); }

namespace rovenda::ui {

QIcon appIcon() {
  initIconResource();
  QIcon icon;
  for (int size : {48, 32, 24, 16}) icon.addFile(QString(":/icons/rovenda-%1.png").arg(size));
  return icon;
}

MainWindow::MainWindow(Scheduler& scheduler, Shell& shell, QtMessageBox& messageBox,
                       std::string tableFile)
    : schema_(std::make_unique<MainSchema>(scheduler, shell, messageBox, std::move(tableFile))),
      views_(std::make_unique<ViewTree>(schema_->mainForm())) {
  window().setWindowIcon(appIcon());
  messageBox.setOwner(&window());
}

MainWindow::~MainWindow() {
  views_.reset();
  schema_.reset();
}

void MainWindow::show() {
  schema_->startDelivery();
  window().show();
}

}  // namespace rovenda::ui
