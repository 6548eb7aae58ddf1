/*
 * Builds the markup group: a box with the per-line count, sign, prefix and separator controls,
 * plus a radix panel and a range panel, each built in its own container inside the box. Its six
 * data outputs read from those controls and panel containers. Only the box itself joins the outer
 * layout.
 */
#include "schema/markup_group.h"

#include "elements/controls/vbox_layout.h"
#include "schema/control_style.h"
#include "table/fields.h"

namespace rovenda {

template <class P>
GroupContainer& MarkupGroup::makePanelContainer() {
  // The container takes the panel's port counts, so build can place the panel in it.
  return make<GroupContainer>(P::Inputs, P::Events, P::DataOutputs, P::DataInputs);
}

// The panels live inside the group box and take no part in the layout.
SchemaContext MarkupGroup::insideBox(const SchemaContext& context) {
  // A copy, so the caller's context keeps its parent and layout.
  SchemaContext inner = context;
  inner.parent = &box;
  inner.layout = nullptr;
  return inner;
}

// insideBox reads box, so box must be constructed before the panels.
MarkupGroup::MarkupGroup(GroupPorts& ports, const SchemaContext& context)
    : GroupBase(ports),
      box(make<GroupBox>(*context.parent, Rect{5, 357, 420, 88}, "Разметка таблицы")),
      countEdit(make<Edit>(box, Rect{10, 22, 30, 20}, std::to_string(table::Fields{}.perLine))),
      countCaption(make<Label>(box, Rect{44, 26, 147, 17}, "- количество чисел в строке")),
      signCheck(make<CheckBox>(box, Rect{245, 23, 145, 20}, "- учитывать знак числа", false)),
      prefixEdit(make<Edit>(box, Rect{10, 59, 30, 20}, table::Fields{}.prefix)),
      prefixCaption(make<Label>(box, Rect{44, 63, 80, 17}, "- перед числом")),
      separatorEdit(make<Edit>(box, Rect{130, 59, 30, 20}, table::Fields{}.separator)),
      separatorCaption(make<Label>(box, Rect{164, 63, 75, 17}, "- разделитель")),
      radixContainer(makePanelContainer<RadixPanel>()),
      radixPanel(radixContainer.build<RadixPanel>(insideBox(context))),
      rangeContainer(makePanelContainer<RangePanel>()),
      rangePanel(rangeContainer.build<RangePanel>(insideBox(context))) {
  // The count field's default font, taken before any styling, is shared by all three edits.
  const Font sansFont = countEdit.font();
  styleEdit(countEdit, sansFont, Alignment::Center);
  countEdit.setIntegerField(true);
  styleEdit(prefixEdit, sansFont, Alignment::Right);
  styleEdit(separatorEdit, sansFont, Alignment::Left);

  const Wiring& w = context.wiring;
  // A reader of a data output gets the control's current value; byte and hex come from the panels'
  // own outputs.
  w.connect(ports.dataOutput(SignedChosen), signCheck, 0);
  w.connect(ports.dataOutput(ByteChosen), rangeContainer, RangePanel::ByteChosen);
  w.connect(ports.dataOutput(HexChosen), radixContainer, RadixPanel::HexChosen);
  w.connect(ports.dataOutput(Prefix), prefixEdit, 0);
  w.connect(ports.dataOutput(Separator), separatorEdit, 0);
  w.connect(ports.dataOutput(PerLine), countEdit, 0);
  // The outer layout must not be null here, unlike the panels' context.
  context.layout->add(box);
}

}  // namespace rovenda
