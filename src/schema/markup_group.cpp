#include "schema/markup_group.h"

#include "elements/vbox_layout.h"
#include "schema/control_style.h"

namespace rovenda {

template <class P>
GroupContainer& MarkupGroup::makePanelContainer() {
  return make<GroupContainer>(P::Inputs, P::Events, P::DataOutputs, P::DataInputs);
}

// The panels live inside the group box and take no part in the layout.
SchemaContext MarkupGroup::insideBox(const SchemaContext& context) {
  SchemaContext inner = context;
  inner.parent = &box;
  inner.layout = nullptr;
  return inner;
}

MarkupGroup::MarkupGroup(GroupPorts& ports, const SchemaContext& context)
    : GroupBase(ports),
      box(make<GroupBox>(*context.parent, Rect{5, 357, 420, 88}, "Разметка таблицы")),
      countEdit(make<Edit>(box, Rect{10, 22, 30, 20}, "16")),
      countCaption(make<Label>(box, Rect{44, 26, 147, 17}, "- количество чисел в строке")),
      signCheck(make<CheckBox>(box, Rect{245, 23, 145, 20}, "- учитывать знак числа", false)),
      prefixEdit(make<Edit>(box, Rect{10, 59, 30, 20}, "&")),
      prefixCaption(make<Label>(box, Rect{44, 63, 80, 17}, "- перед числом")),
      separatorEdit(make<Edit>(box, Rect{130, 59, 30, 20}, ", ")),
      separatorCaption(make<Label>(box, Rect{164, 63, 75, 17}, "- разделитель")),
      radixContainer(makePanelContainer<RadixPanel>()),
      radixPanel(radixContainer.build<RadixPanel>(insideBox(context))),
      rangeContainer(makePanelContainer<RangePanel>()),
      rangePanel(rangeContainer.build<RangePanel>(insideBox(context))),
      fileRemover(make<FileRemover>(context.tableFile)),
      tableFile(make<FileStream>(context.tableFile)),
      lineFetcher(make<SendValue>()),
      lineWriter(make<LineWriter>(tableFile)),
      pieceFormatter(make<FormatStr>(3, "%1%2%3")),
      lineBuffer(make<StrCat>()),
      lineCounter(make<Counter>(1, 100, 1, 1)),
      lineTest(make<IfElse>(IfElse::Test::Less)),
      shellOpener(make<ShellOpen>(context.shell, context.tableFile)),
      beginHub(make<Hub>(1, 4)),
      endHub(make<Hub>(1, 2)),
      lineResetHub(make<Hub>(2, 2)),
      lineEndHub(make<Hub>(2, 2)),
      tableCoder(make<TableCoder>(RangePanel::CodeRanges)) {
  const Font sansFont = countEdit.font();
  styleEdit(countEdit, sansFont, Alignment::Center);
  countEdit.setIntegerField(true);
  styleEdit(prefixEdit, sansFont, Alignment::Right);
  styleEdit(separatorEdit, sansFont, Alignment::Left);

  const Wiring& w = context.wiring;
  w.connect(ports.inputEvent(BeginTable), beginHub, 0);
  w.connect(beginHub.output(0), fileRemover, 0);
  w.connect(beginHub.output(1), lineResetHub, 0);
  w.connect(beginHub.output(2), tableFile, FileStream::OpenPoint);
  w.connect(beginHub.output(3), tableCoder, TableCoder::PreparePoint);

  w.connect(ports.inputEvent(AddValue), tableCoder, TableCoder::CodePoint);
  w.connect(rangeContainer.dataInput(RangePanel::SignedChosen), signCheck, 0);
  w.connect(rangeContainer.dataInput(RangePanel::HexChosen), radixContainer, RadixPanel::HexChosen);
  w.connect(rangeContainer.event(RangePanel::Code), ports, TableValue);
  w.connect(rangeContainer.event(RangePanel::CodeText), pieceFormatter, 0);

  w.connect(ports.inputEvent(EndTable), endHub, 0);
  w.connect(endHub.output(0), lineEndHub, 1);
  w.connect(endHub.output(1), tableFile, FileStream::ClosePoint);
  // Only a table that reached its file whole is opened.
  w.connect(tableFile.onWritten, shellOpener, 0);
  w.connect(tableFile.onFailed, ports, WriteFailed);

  linkCoder(w);
  linkLines(w);
  context.layout->add(box);
}

// A run whose settings the coder takes makes each value's code and piece in
// one step; the range panel and the piece formatter make the rest.
void MarkupGroup::linkCoder(const Wiring& w) {
  w.connect(tableCoder.signedChosen, signCheck, 0);
  w.connect(tableCoder.byteChosen, rangeContainer, RangePanel::ByteChosen);
  w.connect(tableCoder.hexChosen, radixContainer, RadixPanel::HexChosen);
  w.connect(tableCoder.prefix, prefixEdit, 0);
  w.connect(tableCoder.separator, separatorEdit, 0);
  w.connect(tableCoder.onCode, ports(), TableValue);
  w.connect(tableCoder.onPiece, lineBuffer, StrCat::AppendPoint);
  w.connect(tableCoder.onOther, rangeContainer, RangePanel::LimitValue);
}

// Pieces gather in the line buffer; a full line, or the end of the table,
// writes the line and starts the next one.
void MarkupGroup::linkLines(const Wiring& w) {
  w.connect(pieceFormatter.argument(1), prefixEdit, 0);
  w.connect(pieceFormatter.argument(3), separatorEdit, 0);
  w.connect(pieceFormatter.onResult, lineBuffer, StrCat::AppendPoint);
  w.connect(lineBuffer.onResult, lineTest, 0);

  w.connect(lineTest.first, lineCounter, 0);
  w.connect(lineTest.second, countEdit, 0);
  w.connect(lineTest.onTrue, lineCounter, Counter::NextPoint);
  w.connect(lineTest.onFalse, lineEndHub, 0);

  w.connect(lineEndHub.output(0), lineFetcher, 0);
  w.connect(lineFetcher.source, lineBuffer, 0);
  w.connect(lineFetcher.onSend, lineWriter, 0);
  w.connect(lineEndHub.output(1), lineResetHub, 1);

  w.connect(lineResetHub.output(0), lineBuffer, StrCat::ClearPoint);
  w.connect(lineResetHub.output(1), lineCounter, Counter::ResetPoint);
}

}  // namespace rovenda
