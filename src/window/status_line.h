#pragma once

#include <functional>
#include <string>

#include "window/one_shot_timer.h"
#include "window/services.h"

namespace rovenda::window {

// The formula group's status line: a green status text and a red error
// text at one place, each wiped 2000 ms after it was first shown. While an
// error text is being shown (its wipe pending), no green text appears.
class StatusLine {
 public:
  static constexpr int WipeDelayMs = 2000;

  // The error texts by number: the engine's two failure kinds, then ours:
  // a file not written, no table yet to save or show, a table name that
  // does not fit its format.
  enum class Error { Syntax = 0, Calculation = 1, Write = 2, NoTable = 3, Name = 4 };
  static const char* errorText(Error error);

  // `changed` is called after each change of either text.
  StatusLine(Scheduler& scheduler, std::function<void()> changed);

  // "считаю ...": a run was asked for.
  void showCounting();
  // "готово!": the run has ended; its wipe starts.
  void showDone();
  // The error's text in red, its wipe started and the green text emptied.
  void showError(Error error);

  const std::string& statusText() const { return status_; }
  const std::string& errorText() const { return error_; }

 private:
  // A green text passes only while no error text is pending.
  void showStatus(std::string text);
  void setError(std::string text);

  std::function<void()> changed_;
  std::string status_;
  std::string error_;
  OneShotTimer errorWipe_;
  OneShotTimer statusWipe_;
};

}  // namespace rovenda::window
