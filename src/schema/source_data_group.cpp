#include "schema/source_data_group.h"

#include "elements/controls/vbox_layout.h"
#include "schema/control_style.h"

namespace rovenda {

SourceDataGroup::SourceDataGroup(GroupPorts& ports, const SchemaContext& context)
    : GroupBase(ports),
      box(make<GroupBox>(*context.parent, Rect{5, 0, 420, 71}, "Исходные данные")),
      firstXEdit(make<Edit>(box, Rect{115, 15, 65, 21}, "0")),
      xCaption(make<Label>(box, Rect{10, 20, 81, 17}, "Переменная  X")),
      lastXEdit(make<Edit>(box, Rect{205, 15, 65, 21}, "2*pi")),
      kCaption(make<Label>(box, Rect{265, 45, 70, 17}, "Константа  K")),
      kEdit(make<Edit>(box, Rect{345, 40, 65, 21}, "128")),
      toCaption(make<Label>(box, Rect{185, 20, 16, 17}, "до")),
      countEdit(make<Edit>(box, Rect{115, 40, 65, 21}, "256")),
      countCaption(make<Label>(box, Rect{10, 45, 88, 17}, "Кол-во значений")),
      fromCaption(make<Label>(box, Rect{100, 20, 15, 17}, "от")),
      webLink(make<Label>(box, Rect{325, 15, 87, 17}, WebAddress)),
      webLauncher(make<ShellOpen>(context.shell, WebAddress)) {
  for (Edit* edit : {&firstXEdit, &lastXEdit, &kEdit, &countEdit}) {
    styleSourceEdit(*edit);
  }
  webLink.setHoverStyle(GreenColor, true);

  const Wiring& w = context.wiring;
  w.connect(ports.dataOutput(FirstX), firstXEdit, 0);
  w.connect(ports.dataOutput(LastX), lastXEdit, 0);
  w.connect(ports.dataOutput(ValueCount), countEdit, 0);
  w.connect(ports.dataOutput(ConstantK), kEdit, 0);
  w.connect(webLink.onClick, webLauncher, 0);

  context.layout->add(box);
}

}  // namespace rovenda
