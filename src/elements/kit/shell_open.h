#pragma once

#include <string>

#include "elements/kit/element.h"
#include "window/services.h"

namespace rovenda {

// Input 0 asks the shell to open its fixed target; the value is not used.
class ShellOpen : public Element {
 public:
  ShellOpen(Shell& shell, std::string target) : shell_(shell), target_(std::move(target)) {}

  void input(int point, const Value& value) override;

 private:
  Shell& shell_;
  std::string target_;
};

}  // namespace rovenda
