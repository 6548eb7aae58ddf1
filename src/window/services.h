#pragma once

#include <functional>
#include <string>

namespace rovenda {

// Window timers. A started timer calls `tick` every `intervalMs` until it is
// stopped; ticks arrive from the event loop (or a test's virtual clock), never
// inside another call.
class Scheduler {
 public:
  using TimerId = int;
  virtual ~Scheduler() = default;
  virtual TimerId startTimer(int intervalMs, std::function<void()> tick) = 0;
  virtual void stopTimer(TimerId id) = 0;
};

// Asks the desktop to open a file (a path, resolved against the current
// directory) or a web address. The outcome is not reported.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void open(const std::string& target) = 0;
};

// A shell that opens nothing: for runs with no desktop to show files on.
class NoShell : public Shell {
 public:
  void open(const std::string&) override {}
};

// A modal message box with only an OK button and no icon; returns when the
// user has closed it. Texts are UTF-8.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void show(const std::string& caption, const std::string& text) = 0;
};

}  // namespace rovenda
