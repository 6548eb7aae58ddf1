#pragma once

#include "elements/controls/edit.h"
#include "elements/controls/group_box.h"
#include "elements/controls/label.h"
#include "elements/kit/group_base.h"
#include "elements/kit/shell_open.h"
#include "schema/schema_context.h"

namespace rovenda {

// The top group box: the bounds of X, the number of values and K, offered as
// the texts of four data outputs, and a link to the maker's web address.
class SourceDataGroup : public GroupBase {
 public:
  static constexpr int Inputs = 0, Events = 0, DataOutputs = 4, DataInputs = 0;
  enum DataOutput : int { FirstX = 0, LastX = 1, ValueCount = 2, ConstantK = 3 };
  static constexpr const char* WebAddress = "www.rovenda.test";

  SourceDataGroup(GroupPorts& ports, const SchemaContext& context);

  GroupBox& box;
  Edit& firstXEdit;
  Label& xCaption;
  Edit& lastXEdit;
  Label& kCaption;
  Edit& kEdit;
  Label& toCaption;
  Edit& countEdit;
  Label& countCaption;
  Label& fromCaption;
  Label& webLink;
  ShellOpen& webLauncher;
};

}  // namespace rovenda
