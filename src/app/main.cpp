// The window program: "/ih" as the first argument shows only the information
// box, "--help" and "--version" print their texts without a display; any
// other start shows the main window until it is closed, or says in one line
// that there is no display to show it on.
#include <QApplication>
#include <iostream>

#include "platform/platform.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

// Writes `text` to standard output; 1 when it is lost (a closed pipe, a full disk).
int print(const std::string& text) {
  if (std::cout << text << std::flush) return 0;
  std::cerr << "cannot write standard output\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace rovenda::ui;
  // Before anything is opened: a closed standard descriptor must not become
  // the number of table.txt.
  rovenda::platform::occupyClosedStandardDescriptors();
  // A reader that has gone away makes a write fail instead of ending the
  // program unheard, as in rovenda-table.
  rovenda::platform::reportFailedWritesInsteadOfEnding();
  const StartChoice choice = startChoice(argc, argv);  // before Qt takes its own options out
  if (choice == StartChoice::Help) return print(helpText());
  if (choice == StartChoice::Version) return print(versionText());
  const std::unique_ptr<QApplication> app = applicationOnDisplay(argc, argv);
  if (choice == StartChoice::InfoBox) {
    QtMessageBox().show(InfoCaption, InfoText);
    return 0;
  }
  QApplication::setWindowIcon(appIcon());
  installFontSubstitutions();
  installRussianQtTexts(*app);
  QtScheduler scheduler;
  DesktopShell shell(installedDataFolder());
  QtMessageBox messageBox;
  MainWindow window(scheduler, shell, messageBox);
  window.show();
  return app->exec();
}
