#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <map>
#include <memory>

#include "window/services.h"

class QMessageBox;
class QTimer;

namespace rovenda::ui {

// Window timers on QTimer: ticks arrive through the Qt event loop.
class QtScheduler : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;

  TimerId startTimer(int intervalMs, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;

 private:
  std::unique_ptr<QObject> owner_;  // parent of every timer, so none outlives us
  std::map<TimerId, QTimer*> timers_;
  TimerId nextId_ = 1;
};

// The address the desktop is asked to open: a web address as it stands (a
// bare "www." host gets "http://"), anything else as a local file resolved
// against the current directory. A relative path that is not there but is
// in `dataFolder` (the program's installed files) is taken from there.
QUrl shellUrl(const std::string& target, const QString& dataFolder = {});

// Where the program's own files (help.txt) are installed: share/rovenda
// under the prefix that holds the running program.
QString installedDataFolder();

// Opens files and web addresses with the desktop's own programs; files the
// working folder lacks are looked for in `dataFolder`.
class DesktopShell : public Shell {
 public:
  explicit DesktopShell(QString dataFolder = {}) : dataFolder_(std::move(dataFolder)) {}
  void open(const std::string& target) override;

 private:
  QString dataFolder_;
};

// A message box with only OK and no icon; `owner` may be null.
std::unique_ptr<QMessageBox> makeMessageBox(const std::string& caption, const std::string& text,
                                            QWidget* owner);

// Modal message boxes owned by the main window once there is one.
class QtMessageBox : public MessageBox {
 public:
  void setOwner(QWidget* owner) { owner_ = owner; }
  void show(const std::string& caption, const std::string& text) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace rovenda::ui
