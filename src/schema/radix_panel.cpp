#include "schema/radix_panel.h"

namespace rovenda {

RadixPanel::RadixPanel(GroupPorts& ports, const SchemaContext& context)
    : GroupBase(ports),
      panel(make<Panel>(*context.parent, Rect{245, 42, 54, 40})),
      hexRadio(make<RadioButton>(panel, Rect{0, 0, 55, 20}, "HEX", true)),
      decRadio(make<RadioButton>(panel, Rect{0, 20, 55, 20}, "DEC", false)) {
  context.wiring.connect(ports.dataOutput(HexChosen), hexRadio, 0);
}

}  // namespace rovenda
