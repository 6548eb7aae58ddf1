#include "schema/formula_group.h"

#include "elements/vbox_layout.h"
#include "schema/control_style.h"

namespace rovenda {

namespace {

MathParse::Settings engineSettings() {
  MathParse::Settings s;
  s.argCount = 0;
  s.resultKind = MathParse::ResultKind::Real;
  s.defaultValue = 0.0;
  s.angleUnit = MathParse::AngleUnit::Radians;
  s.nameArg = 0;
  return s;
}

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
      formulaEdit(make<Edit>(box, Rect{10, 20, 400, 21}, "K*sin(X) + K")),
      pointLoop(make<ForLoop>()),
      runHub(make<Hub>(1, 4)),
      errorList(make<StrList>(std::vector<std::string>{
          "! синтаксическая ошибка !", "! ошибка вычислений !", "! ошибка записи файла !"})),
      errorHub(make<Hub>(1, 5)),
      errorClearTimer(make<Timer>(context.scheduler, WipeDelayMs, true)),
      xReplacer(make<Replace>()),
      xFormatter(make<FormatStr>(4, XExpressionMask)),
      xCell(make<Memory>(Value::ofString("X"))),
      engine(make<MathParse>(context.messageBox, engineSettings())),
      engineHub(make<Hub>(1, 2)),
      kReplacer(make<Replace>()),
      kCell(make<Memory>(Value::ofString("K"))),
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
      pointSamples(make<PointSamples>()),
      sampleFormatter(make<FormatStr>(4, XExpressionMask)),
      sampleXReplacer(make<Replace>()),
      sampleKReplacer(make<Replace>()),
      writeErrorNumber(make<SendValue>()),
      writeErrorHub(make<Hub>(1, 4)) {
  styleEdit(formulaEdit, serifFont(), Alignment::Left);
  statusGate.setSecondConstant(1);
  writeErrorNumber.value = Value::ofInteger(WriteErrorLine);

  linkRun(context.wiring);
  linkPoints(context.wiring);
  linkStatus(context.wiring);
  context.layout->add(box);
}

// The start request, the deferred start, the run's events, and the
// engine's outcome at each point.
void FormulaGroup::linkRun(const Wiring& w) {
  w.connect(formulaEdit.onEnter, startHub, 0);
  w.connect(calculateButton.onClick, startHub, 1);
  w.connect(startHub.output(0), statusSelector, 0);
  w.connect(startHub.output(1), startTimer, Timer::StartPoint);
  w.connect(startHub.output(2), outcomeBlank, 0);
  w.connect(outcomeBlank.onSend, runOutcome, 0);
  w.connect(startTimer.onTick, runHub, 0);

  w.connect(runHub.output(0), ports(), RunStarted);
  w.connect(runHub.output(1), pointLoop, ForLoop::StartPoint);
  w.connect(runHub.output(2), finishHub, 0);
  w.connect(runHub.output(3), ports(), RunFinished);

  w.connect(engine.computed, ports(), ValueComputed);
  w.connect(engine.failed, errorHub, 0);
  w.connect(errorHub.output(0), errorList, 0);
  w.connect(errorHub.output(1), pointLoop, ForLoop::StopPoint);
  w.connect(errorHub.output(2), errorClearTimer, Timer::StartPoint);
  w.connect(errorHub.output(3), statusBlank, 0);
  w.connect(errorHub.output(4), runOutcome, 0);
}

// The points of a run. Before the first, the formula is made for the sample
// points "0" and "1" and the engine compiles it once, the point's number a
// slot, where that gives the same as the text. Then every point goes to the
// compiled formula, or, where the engine has none, has X and K written into
// the formula text and the engine evaluate that.
void FormulaGroup::linkPoints(const Wiring& w) {
  w.connect(pointLoop.end, ports(), ValueCount);
  w.connect(pointLoop.onStart, pointSamples, PointSamples::MakePoint);
  w.connect(pointSamples.onPointText, sampleFormatter, 0);
  linkSubstitution(w, sampleFormatter, sampleXReplacer, sampleKReplacer);
  w.connect(sampleKReplacer.onResult, pointSamples, PointSamples::TextPoint);
  w.connect(pointSamples.onSamples, engine, MathParse::SetPointSamplesPoint);

  w.connect(pointLoop.onIteration, engine, MathParse::CalculateAtPointPoint);
  w.connect(engine.uncalculatedPoint, xFormatter, 0);
  linkSubstitution(w, xFormatter, xReplacer, kReplacer);
  w.connect(kReplacer.onResult, engineHub, 0);
  w.connect(engineHub.output(0), engine, MathParse::SetFormulaPoint);
  w.connect(engineHub.output(1), engine, MathParse::CalculatePoint);
}

// One point's text: the X expression for the point that reaches the
// formatter, put into the formula for every X, then the K text for every K.
void FormulaGroup::linkSubstitution(const Wiring& w, FormatStr& formatter, Replace& xReplace,
                                    Replace& kReplace) {
  w.connect(formatter.argument(1), ports(), FirstX);
  w.connect(formatter.argument(2), ports(), LastX);
  w.connect(formatter.argument(3), ports(), ValueCount);
  w.connect(formatter.onResult, xReplace, 0);
  w.connect(xReplace.source, formulaEdit, 0);
  w.connect(xReplace.search, xCell, 0);
  w.connect(xReplace.onResult, kReplace, 0);
  w.connect(kReplace.search, kCell, 0);
  w.connect(kReplace.replacement, ports(), ConstantK);
}

// The status line: green texts pass the gate only while no error text shows;
// both texts are wiped by their timers. A table that was not written shows
// its error text as a failed formula does. The help and draft buttons.
void FormulaGroup::linkStatus(const Wiring& w) {
  w.connect(finishHub.output(0), statusSelector, 1);
  w.connect(finishHub.output(1), statusClearTimer, Timer::StartPoint);
  w.connect(statusSelector.onIndex, statusList, 0);
  w.connect(statusList.onLine, statusGate, 0);
  w.connect(statusGate.first, errorClearTimer, 0);
  w.connect(statusGate.onTrue, statusLabel, 0);
  w.connect(statusClearTimer.onTick, statusGate, 0);
  w.connect(errorList.onLine, errorLabel, 0);
  w.connect(errorClearTimer.onTick, errorLabel, 0);
  w.connect(statusBlank.onSend, statusLabel, 0);
  w.connect(ports().inputEvent(TableNotWritten), writeErrorNumber, 0);
  w.connect(writeErrorNumber.onSend, writeErrorHub, 0);
  w.connect(writeErrorHub.output(0), errorList, 0);
  w.connect(writeErrorHub.output(1), errorClearTimer, Timer::StartPoint);
  w.connect(writeErrorHub.output(2), statusBlank, 0);
  w.connect(writeErrorHub.output(3), runOutcome, 0);
  w.connect(helpButton.onClick, helpLauncher, 0);
  w.connect(draftButton.onClick, draftLauncher, 0);
}

}  // namespace rovenda
