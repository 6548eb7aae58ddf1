#pragma once

#include "elements/controls/grapher.h"
#include "elements/controls/group_box.h"
#include "elements/controls/radio_button.h"
#include "elements/kit/group_base.h"
#include "elements/kit/if_else.h"
#include "schema/schema_context.h"

namespace rovenda {

// The preview: a line graph of the last run, either the formula's values or
// the table's values, as the two radio buttons choose.
// Inputs: 0 clear, 1 formula value, 2 table value.
class PreviewGroup : public GroupBase {
 public:
  static constexpr int Inputs = 3, Events = 0, DataOutputs = 0, DataInputs = 0;
  enum Input : int { Clear = 0, FormulaValue = 1, TableValue = 2 };

  PreviewGroup(GroupPorts& ports, const SchemaContext& context);

  GroupBox& box;
  Grapher& grapher;
  IfElse& formulaFilter;
  IfElse& tableFilter;
  RadioButton& formulaSeriesRadio;
  RadioButton& tableSeriesRadio;
};

}  // namespace rovenda
