#pragma once

#include "elements/controls/check_box.h"
#include "elements/controls/edit.h"
#include "elements/controls/group_box.h"
#include "elements/controls/label.h"
#include "elements/kit/group_base.h"
#include "elements/kit/group_container.h"
#include "schema/radix_panel.h"
#include "schema/range_panel.h"
#include "schema/schema_context.h"

namespace rovenda {

// The table markup: the settings that turn a run's values into the lines of
// the table file, offered as data outputs: 0 signed, 1 Byte, 2 hexadecimal
// (1 = chosen), 3 prefix, 4 separator, 5 numbers per line.
class MarkupGroup : public GroupBase {
 public:
  static constexpr int Inputs = 0, Events = 0, DataOutputs = 6, DataInputs = 0;
  enum DataOutput : int {
    SignedChosen = 0,
    ByteChosen = 1,
    HexChosen = 2,
    Prefix = 3,
    Separator = 4,
    PerLine = 5
  };

  MarkupGroup(GroupPorts& ports, const SchemaContext& context);

  GroupBox& box;
  Edit& countEdit;
  Label& countCaption;
  CheckBox& signCheck;
  Edit& prefixEdit;
  Label& prefixCaption;
  Edit& separatorEdit;
  Label& separatorCaption;
  GroupContainer& radixContainer;
  RadixPanel& radixPanel;
  GroupContainer& rangeContainer;
  RangePanel& rangePanel;

 private:
  template <class P>
  GroupContainer& makePanelContainer();
  SchemaContext insideBox(const SchemaContext& context);
};

}  // namespace rovenda
