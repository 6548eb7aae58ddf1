#pragma once

#include <string>

#include "elements/kit/element.h"
#include "window/services.h"

namespace rovenda {

class Control;
class VBoxLayout;

// What every group needs from the schema that builds it: the control that
// parents its group box, the layout that stacks the boxes, the links'
// delivery switch and the platform services.
struct SchemaContext {
  Control* parent;
  VBoxLayout* layout;  // none for the panels inside a group
  const Wiring& wiring;
  Scheduler& scheduler;
  Shell& shell;
  MessageBox& messageBox;
  std::string tableFile;
};

}  // namespace rovenda
