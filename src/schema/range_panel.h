#pragma once

#include "elements/controls/panel.h"
#include "elements/controls/radio_button.h"
#include "elements/kit/group_base.h"
#include "schema/schema_context.h"

namespace rovenda {

// The choice of the range a table's codes are limited to: a Byte or a Word.
// Data output 0: 1 while "Byte" is checked, else 0.
class RangePanel : public GroupBase {
 public:
  static constexpr int Inputs = 0, Events = 0, DataOutputs = 1, DataInputs = 0;
  enum DataOutput : int { ByteChosen = 0 };

  RangePanel(GroupPorts& ports, const SchemaContext& context);

  Panel& panel;
  RadioButton& byteRadio;
  RadioButton& wordRadio;
};

}  // namespace rovenda
