#pragma once

#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "support/recording_platform.h"
#include "support/virtual_clock.h"
#include "ui/main_window.h"
#include "ui/replay/window_probe.h"
#include "ui/replay/window_script.h"

namespace rovenda::test {

// The window's timers on a virtual clock, counting the ticks, so that a
// replay looks at the window at the moment of each.
class CountingScheduler : public Scheduler {
 public:
  explicit CountingScheduler(VirtualClock& clock) : clock_(clock) {}
  TimerId startTimer(int intervalMs, std::function<void()> tick) override;
  void stopTimer(TimerId id) override { clock_.stopTimer(id); }
  int ticks() const { return ticks_; }

 private:
  VirtualClock& clock_;
  int ticks_ = 0;
};

// Every message box that comes up, its caption and text, closed at once as
// if OK had been pressed.
class MessageBoxWatch : public QObject {
 public:
  MessageBoxWatch();
  ~MessageBoxWatch() override;
  QStringList shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A fresh window, in a fresh working folder, driven by a scenario's steps.
// The recording starts with everything a user sees, then gives each step
// and what it changed: the lines of WindowProbe::state(), table.txt in the
// working folder, and what the shell was asked to open and the message boxes
// shown meanwhile. What a timer changes is given with the time of its tick:
// "@20 ms status: ...".
class WindowReplay {
 public:
  WindowReplay();
  ~WindowReplay();
  WindowReplay(const WindowReplay&) = delete;
  WindowReplay& operator=(const WindowReplay&) = delete;

  // Throws std::runtime_error naming the step it cannot take.
  QString record(const std::vector<ScriptStep>& steps);
  // Shows a message box over the window, as the window would.
  void showMessageBox(const std::string& caption, const std::string& text);

 private:
  void perform(const ScriptStep& step);
  void useWindow(const ScriptStep& step);
  void advance(int ms);
  void typeText(const QString& text);
  QString tableLine() const;
  void writeChanges(const QString& prefix);

  QString previousFolder_;
  QTemporaryDir folder_;
  VirtualClock clock_;
  CountingScheduler scheduler_{clock_};
  RecordingShell shell_;
  std::size_t shellCallsSeen_ = 0;
  MessageBoxWatch messageBoxes_;
  qsizetype messageBoxesSeen_ = 0;
  ui::QtMessageBox messageBox_;
  std::unique_ptr<ui::MainWindow> window_;
  std::unique_ptr<WindowProbe> probe_;
  QStringList seen_;  // the state lines last written
  QStringList recording_;
};

}  // namespace rovenda::test
