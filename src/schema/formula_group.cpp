#include "schema/formula_group.h"

#include "elements/controls/vbox_layout.h"
#include "schema/control_style.h"
#include "table/failure_place.h"

namespace rovenda {

namespace {

Label& styledLabel(Label& label, ColorRef color) {
  Font font = label.font();
  font.color = color;
  label.setFont(font);
  return label;
}

}  // namespace

FormulaGroup::FormulaGroup(GroupPorts& ports, const SchemaContext& context)
    : GroupBase(ports),
      box(make<GroupBox>(*context.parent, Rect{5, 75, 421, 96}, "Формула для расчета таблицы")),
      helpButton(make<Button>(box, Rect{335, 65, 75, 25}, "Помощь")),
      helpLauncher(make<ShellOpen>(context.shell, "help.txt")),
      draftButton(make<Button>(box, Rect{255, 65, 75, 25}, "Черновик")),
      draftLauncher(make<ShellOpen>(context.shell, "temp.txt")),
      errorLabel(styledLabel(make<Label>(box, Rect{10, 45, 11, 17}, ""), RedColor)),
      calculateButton(make<Button>(box, Rect{10, 65, 75, 25}, "Расчитать")),
      formulaEdit(make<Edit>(box, Rect{10, 20, 400, 21}, table::Fields{}.formula)),
      runHub(make<Hub>(1, 4)),
      tableRun(make<TableRun>(context.tableFile)),
      tableOpener(make<ShellOpen>(context.shell, context.tableFile)),
      errorList(make<StrList>(std::vector<std::string>{table::failureText(ErrorKind::Syntax),
                                                       table::failureText(ErrorKind::Calculation),
                                                       "! ошибка записи файла !"})),
      errorHub(make<Hub>(1, 5)),
      errorClearTimer(make<Timer>(context.scheduler, WipeDelayMs, true)),
      statusList(make<StrList>(std::vector<std::string>{"считаю ...", "готово!"})),
      statusClearTimer(make<Timer>(context.scheduler, WipeDelayMs, true)),
      statusSelector(make<ChannelToIndex>(2)),
      finishHub(make<Hub>(1, 2)),
      startHub(make<Hub>(2, 3)),
      startTimer(make<Timer>(context.scheduler, StartDelayMs, true)),
      statusLabel(styledLabel(make<Label>(box, Rect{10, 45, 11, 17}, ""), GreenColor)),
      statusGate(make<IfElse>(IfElse::Test::NotEqual)),
      statusBlank(make<SendValue>()),
      runOutcome(make<Memory>(Value{})),
      outcomeBlank(make<SendValue>()),
      writeErrorNumber(make<SendValue>()),
      writeErrorHub(make<Hub>(1, 4)),
      failurePointer(make<FailurePointer>(tableRun, formulaEdit)) {
  styleEdit(formulaEdit, serifFont(), Alignment::Left);
  statusGate.setSecondConstant(1);
  writeErrorNumber.value = Value::ofInteger(WriteErrorLine);

  linkRun(context.wiring);
  linkTableRun(context.wiring);
  linkStatus(context.wiring);
  context.layout->add(box);
}

// The start request, the deferred start and the run's steps: it starts,
// makes its values, says "готово!" unless an error text shows, and ends its
// table file.
void FormulaGroup::linkRun(const Wiring& w) {
  w.connect(formulaEdit.onEnter, startHub, 0);
  w.connect(calculateButton.onClick, startHub, 1);
  w.connect(startHub.output(ShowCounting), statusSelector, 0);
  w.connect(startHub.output(StartTimer), startTimer, Timer::StartPoint);
  w.connect(startHub.output(ForgetOutcome), outcomeBlank, 0);
  w.connect(outcomeBlank.onSend, runOutcome, 0);
  w.connect(startTimer.onTick, runHub, 0);

  w.connect(runHub.output(AnnounceStart), ports(), RunStarted);
  w.connect(runHub.output(MakeTable), tableRun, TableRun::RunPoint);
  w.connect(runHub.output(SayDone), finishHub, 0);
  w.connect(runHub.output(FinishTable), tableRun, TableRun::FinishPoint);
}

// What the run reads, what it gives on, and its outcome: a failed formula
// shows its error text, stops the run and points at its place; a written
// table is opened.
void FormulaGroup::linkTableRun(const Wiring& w) {
  const std::pair<DataLink*, int> reads[] = {{&tableRun.firstX, FirstX},
                                             {&tableRun.lastX, LastX},
                                             {&tableRun.count, ValueCount},
                                             {&tableRun.k, ConstantK},
                                             {&tableRun.signedChosen, SignedChosen},
                                             {&tableRun.byteChosen, ByteChosen},
                                             {&tableRun.hexChosen, HexChosen},
                                             {&tableRun.prefix, Prefix},
                                             {&tableRun.separator, Separator},
                                             {&tableRun.perLine, PerLine}};
  for (const auto& [link, point] : reads) w.connect(*link, ports(), point);
  w.connect(tableRun.formula, formulaEdit, 0);
  w.connect(tableRun.onValue, ports(), ValueComputed);
  w.connect(tableRun.onCode, ports(), TableValue);
  w.connect(tableRun.onWritten, tableOpener, 0);
  w.connect(tableRun.onWriteFailed, writeErrorNumber, 0);

  w.connect(tableRun.onFailed, errorHub, 0);
  linkFailure(w, errorHub);
  w.connect(errorHub.output(PointAtPlace), failurePointer, 0);
}

// The status line: green texts pass the gate only while no error text shows;
// both texts are wiped by their timers. A table that was not written shows
// its error text as a failed formula does. The help and draft buttons.
void FormulaGroup::linkStatus(const Wiring& w) {
  w.connect(finishHub.output(ShowDone), statusSelector, 1);
  w.connect(finishHub.output(StartStatusWipe), statusClearTimer, Timer::StartPoint);
  w.connect(statusSelector.onIndex, statusList, 0);
  w.connect(statusList.onLine, statusGate, 0);
  w.connect(statusGate.first, errorClearTimer, 0);
  w.connect(statusGate.onTrue, statusLabel, 0);
  w.connect(statusClearTimer.onTick, statusGate, 0);
  w.connect(errorList.onLine, errorLabel, 0);
  w.connect(errorClearTimer.onTick, errorLabel, 0);
  w.connect(statusBlank.onSend, statusLabel, 0);
  w.connect(writeErrorNumber.onSend, writeErrorHub, 0);
  linkFailure(w, writeErrorHub);
  w.connect(helpButton.onClick, helpLauncher, 0);
  w.connect(draftButton.onClick, draftLauncher, 0);
}

// A failure, of the formula or of the table file: its error text in red
// and its wipe, no green text, and the error's number as the outcome.
void FormulaGroup::linkFailure(const Wiring& w, Hub& failureHub) {
  w.connect(failureHub.output(ShowError), errorList, 0);
  w.connect(failureHub.output(StartErrorWipe), errorClearTimer, Timer::StartPoint);
  w.connect(failureHub.output(BlankStatus), statusBlank, 0);
  w.connect(failureHub.output(KeepOutcome), runOutcome, 0);
}

}  // namespace rovenda
