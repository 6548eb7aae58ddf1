// The window program: "/ih" as the first argument shows only the information
// box; any other start shows the main window until it is closed.
#include <QApplication>

#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
  using namespace rovenda::ui;
  const bool infoOnly = wantsInfoBox(argc, argv);  // before Qt takes its own options out
  QApplication app(argc, argv);
  if (infoOnly) {
    QtMessageBox().show(InfoCaption, InfoText);
    return 0;
  }
  QApplication::setWindowIcon(appIcon());
  installFontSubstitutions();
  QtScheduler scheduler;
  DesktopShell shell(installedDataFolder());
  QtMessageBox messageBox;
  MainWindow window(scheduler, shell, messageBox);
  window.show();
  return app.exec();
}
