#pragma once

#include <optional>
#include <string>
#include <vector>

#include "window/services.h"

namespace rovenda::test {

// A shell that only records what it was asked to open.
class RecordingShell : public Shell {
 public:
  void open(const std::string& target) override { opened.push_back(target); }
  std::vector<std::string> opened;
};

// A message box that records caption and text and returns at once.
class RecordingMessageBox : public MessageBox {
 public:
  struct Shown {
    std::string caption;
    std::string text;
  };
  void show(const std::string& caption, const std::string& text) override {
    shown.push_back({caption, text});
  }
  std::vector<Shown> shown;
};

// A save dialog that gives the answer set beforehand (none: cancelled) and
// records the choice it was opened with.
class ScriptedSaveDialog : public SaveDialog {
 public:
  std::optional<SaveChoice> ask(const SaveChoice& last) override {
    asked.push_back(last);
    return answer;
  }
  std::optional<SaveChoice> answer;
  std::vector<SaveChoice> asked;
};

}  // namespace rovenda::test
