#pragma once

#include <ostream>
#include <string>

#include "window/services.h"

namespace rovenda::cli {

// The command line has no windows: a message box becomes one line on a
// stream, "caption: text".
class StreamMessageBox : public MessageBox {
 public:
  explicit StreamMessageBox(std::ostream& out) : out_(out) {}
  void show(const std::string& caption, const std::string& text) override {
    out_ << caption << ": " << text << '\n';
  }

 private:
  std::ostream& out_;
};

}  // namespace rovenda::cli
