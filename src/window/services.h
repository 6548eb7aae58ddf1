#pragma once

#include <functional>
#include <optional>
#include <string>

#include "table/options.h"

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

// What the save dialog asks for: the file (UTF-8), the format of the list
// of formats the user chose, and the table's name in C or VHDL.
struct SaveChoice {
  std::string path;
  cli::Format format = cli::Format::C;
  std::string name = "table";
};

// Asks where and how to save the last run's table, starting from `last`
// (the previous choice); none when the user cancels.
class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  virtual std::optional<SaveChoice> ask(const SaveChoice& last) = 0;
};

}  // namespace rovenda
