#include "schema/preview_group.h"

#include "elements/controls/vbox_layout.h"

namespace rovenda {

PreviewGroup::PreviewGroup(GroupPorts& ports, const SchemaContext& context)
    : GroupBase(ports),
      box(make<GroupBox>(*context.parent, Rect{5, 174, 420, 183}, "Превью")),
      grapher(make<Grapher>(box, Rect{2, 15, 416, 166})),
      formulaFilter(make<IfElse>(IfElse::Test::NotEqual)),
      tableFilter(make<IfElse>(IfElse::Test::Equal)),
      formulaSeriesRadio(
          make<RadioButton>(box, Rect{50, 15, 160, 20}, " - значения после формулы", true)),
      tableSeriesRadio(
          make<RadioButton>(box, Rect{220, 15, 165, 20}, " - значения для таблицы", false)) {
  grapher.setFillsParent(true);

  const Wiring& w = context.wiring;
  for (IfElse* filter : {&formulaFilter, &tableFilter}) {
    filter->setSecondConstant(1);
    w.connect(filter->first, tableSeriesRadio, 0);
    w.connect(filter->onTrue, grapher, Grapher::AddPoint);
  }
  w.connect(ports.inputEvent(Clear), grapher, Grapher::ClearPoint);
  w.connect(ports.inputEvent(FormulaValue), formulaFilter, 0);
  w.connect(ports.inputEvent(TableValue), tableFilter, 0);

  context.layout->add(box);
}

}  // namespace rovenda
