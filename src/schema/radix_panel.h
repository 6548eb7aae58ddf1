#pragma once

#include "elements/controls/panel.h"
#include "elements/controls/radio_button.h"
#include "elements/kit/group_base.h"
#include "schema/schema_context.h"

namespace rovenda {

// The choice between hexadecimal and decimal table texts.
// Data output 0: 1 while "HEX" is checked, else 0.
class RadixPanel : public GroupBase {
 public:
  static constexpr int Inputs = 0, Events = 0, DataOutputs = 1, DataInputs = 0;
  enum DataOutput : int { HexChosen = 0 };

  RadixPanel(GroupPorts& ports, const SchemaContext& context);

  Panel& panel;
  RadioButton& hexRadio;
  RadioButton& decRadio;
};

}  // namespace rovenda
