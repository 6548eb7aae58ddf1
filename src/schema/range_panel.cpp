#include "schema/range_panel.h"

namespace rovenda {

RangePanel::RangePanel(GroupPorts& ports, const SchemaContext& context)
    : GroupBase(ports),
      panel(make<Panel>(*context.parent, Rect{340, 42, 54, 40})),
      byteRadio(make<RadioButton>(panel, Rect{0, 0, 55, 20}, "Byte", true)),
      wordRadio(make<RadioButton>(panel, Rect{0, 20, 55, 20}, "Word", false)) {
  context.wiring.connect(ports.dataOutput(ByteChosen), byteRadio, 0);
}

}  // namespace rovenda
