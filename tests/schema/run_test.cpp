/*
 * Drives the whole schema through its controls on a virtual clock and checks runs end to end: the
 * 20 ms start delay, the status and error texts with their two-second wipe, the run outcome, the
 * plotted series and the written table. Values go from the source fields through the formula to
 * the preview's grapher and, through the markup settings, into the table file that each run opens
 * through the recording shell. Times in the comments are counted from the first click at t = 0.
 */
#include <cmath>
#include <string>
#include <vector>

#include "schema_fixture.h"

namespace rovenda::test {
namespace {

// These are the texts as the labels show them; the tests compare whole strings, so each must match
// the code under test exactly.
const std::string Counting = "считаю ...";
const std::string Done = "готово!";
const std::string SyntaxError = "! синтаксическая ошибка !";
const std::string CalculationError = "! ошибка вычислений !";

class Run : public SchemaFixture {
 protected:
  std::string status() { return formula().statusLabel.text(); }
  std::string error() { return formula().errorLabel.text(); }
  // Formula values of the last run, as the preview's after-formula series.
  std::size_t plotted() { return preview().grapher.count(); }
  // Each finished run opens the table through the shell, even after a syntax error, so the number
  // of opened targets counts the runs.
  int runs() { return static_cast<int>(shell.opened.size()); }
};

TEST_F(Run, DefaultRunPlotsTheSineOverOnePeriod) {
  clickAndRun();
  const Grapher& g = preview().grapher;
  // With the default settings there are 256 points, and the last position of 255 shows that
  // positions count from 0.
  EXPECT_EQ(g.count(), 256u);
  EXPECT_EQ(g.minValue(), 0.0);
  EXPECT_EQ(g.maxValue(), 256.0);
  EXPECT_EQ(g.lastPosition(), 255.0);
}

TEST_F(Run, OutcomeHoldsTheErrorNumberOfTheLastRunUntilTheNextRequest) {
  // The outcome is the error number of the last run: 1 after a calculation failure and 0 after a
  // syntax failure. It is empty before any run and again once a new request arrives.
  const auto outcome = [&] { return formula().runOutcome.data(0, emptyRequest); };
  EXPECT_TRUE(outcome().isEmpty());
  formula().formulaEdit.setText("1/(X-X)");
  clickAndRun();
  EXPECT_EQ(outcome().type, ValueType::Integer);
  EXPECT_EQ(outcome().integer, 1);
  clock.advance(5000);  // the error text is wiped; the outcome stays
  EXPECT_EQ(outcome().integer, 1);
  formula().formulaEdit.setText("K+");
  clickAndRun();
  EXPECT_EQ(outcome().integer, 0);
  formula().formulaEdit.setText("K");
  // This is a bare click, not clickAndRun, so the outcome is checked in the 20 ms before the run
  // and again after it; the successful run of K leaves it empty.
  formula().calculateButton.click();
  EXPECT_TRUE(outcome().isEmpty()) << "a new request clears it";
  clock.advance(FormulaGroup::StartDelayMs);
  EXPECT_TRUE(outcome().isEmpty());
}

TEST_F(Run, StatusTextsAndTheirWipe) {
  formula().calculateButton.click();
  EXPECT_EQ(status(), Counting);
  EXPECT_EQ(error(), "");
  // The run happens 20 ms after the click, and Done then stays for kWipeMs, until t = 2020.
  clock.advance(19);
  EXPECT_EQ(plotted(), 0u) << "the run waits 20 ms";
  clock.advance(1);
  EXPECT_EQ(status(), Done);
  clock.advance(1999);
  EXPECT_EQ(status(), Done);
  clock.advance(1);
  EXPECT_EQ(status(), "");
}

TEST_F(Run, SyntaxErrorShowsRedTextForTwoSeconds) {
  formula().formulaEdit.setText("K*sin(X) +");
  clickAndRun();
  EXPECT_EQ(error(), SyntaxError);
  EXPECT_EQ(status(), "") << "the green text is gone and \"готово!\" withheld";
  EXPECT_EQ(plotted(), 0u);
  EXPECT_EQ(table(), "\r\n");
  EXPECT_EQ(runs(), 1) << "the table is still finished and opened";
  clock.advance(1999);
  EXPECT_EQ(error(), SyntaxError);
  clock.advance(1);
  EXPECT_EQ(error(), "");
  EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(Run, RunWithinTwoSecondsOfAnErrorShowsNoGreenText) {
  formula().formulaEdit.setText("1/0");
  clickAndRun();  // error at t = 20, wiped at 2020
  EXPECT_EQ(error(), CalculationError);
  clock.advance(500);
  formula().formulaEdit.setText("1");
  formula().calculateButton.click();
  // Within two seconds of an error, the Counting text is not shown and Done is withheld even on
  // success, yet the values are still plotted.
  EXPECT_EQ(status(), "");
  clock.advance(20);
  EXPECT_EQ(status(), "");
  EXPECT_EQ(plotted(), 256u);
  clock.advance(1480);  // t = 2020
  EXPECT_EQ(error(), "");
  EXPECT_EQ(status(), "");
  clock.advance(1000);  // the second run's wipe at 2540 leaves it empty
  EXPECT_EQ(status(), "");
}

TEST_F(Run, SecondErrorKeepsTheFirstWipeTime) {
  formula().formulaEdit.setText("1+");
  clickAndRun();  // t = 20
  clock.advance(1000);
  formula().formulaEdit.setText("1/0");
  // This second error does not move the wipe: it still comes at 2020, only 980 ms after this error
  // appeared.
  clickAndRun();  // t = 1040
  EXPECT_EQ(error(), CalculationError);
  clock.advance(980);  // t = 2020
  EXPECT_EQ(error(), "");
}

TEST_F(Run, TwoSuccessfulRunsShareTheFirstWipe) {
  clickAndRun();  // wipe due at 2020
  clock.advance(1000);
  clickAndRun();  // ends at 1040
  EXPECT_EQ(status(), Done);
  clock.advance(980);
  EXPECT_EQ(status(), "");
}

TEST_F(Run, StartRequestsWithin20msGiveOneRun) {
  // The second click at t = 10 and the Enter both fall within the first 20 ms, so they join the
  // single run.
  formula().calculateButton.click();
  clock.advance(10);
  formula().calculateButton.click();
  formula().formulaEdit.pressEnter();
  clock.advance(100);
  EXPECT_EQ(runs(), 1);
  clickAndRun();
  EXPECT_EQ(runs(), 2);
}

TEST_F(Run, EnterInTheFormulaFieldStartsARunAndKeepsTheText) {
  formula().formulaEdit.pressEnter();
  EXPECT_EQ(status(), Counting);
  clock.advance(20);
  EXPECT_EQ(plotted(), 256u);
  EXPECT_EQ(formula().formulaEdit.text(), "K*sin(X) + K");
}

TEST_F(Run, PreviousResultCarriesAcrossRunsAndRestartsAfterAFailure) {
  // %0 is the previous result: it carries on from 3 into the second run, and after the failing run
  // the count starts again from 1.
  EXPECT_EQ(bareTable("%0+1", "3"), "01\r\n02\r\n03\r\n\r\n");
  EXPECT_EQ(bareTable("%0+1", "3"), "04\r\n05\r\n06\r\n\r\n");
  bareTable("1/0", "3");
  EXPECT_EQ(bareTable("%0+1", "2"), "01\r\n02\r\n\r\n");
}

TEST_F(Run, FailureMidRunKeepsTheValuesBeforeIt) {
  // X is 0, 1, 2, 3; ln fails at X = 3
  source().lastXEdit.setText("4");
  source().countEdit.setText("4");
  formula().formulaEdit.setText("ln(3-X)*100");
  clickAndRun();
  EXPECT_EQ(plotted(), 3u);
  // ln(3)*100 ≈ 109.9 and ln(2)*100 ≈ 69.3 appear as &6E and &45, and ln(1)*100 as &00; the
  // failing value at X = 3 leaves no code.
  EXPECT_EQ(table(), "&6E, &45, &00, \r\n");
  EXPECT_EQ(error(), CalculationError);
}

// Number-of-values texts: how many points a run computes.
TEST_F(Run, NumberOfValuesTexts) {
  // The expectations fit a count read from its leading digits only: a sign or a leading space
  // gives 0, and text after the digits is dropped, so "2*128" gives 2 and "256.9" gives 256. Even
  // a count of 0 ends with Done and no error.
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"1", 1}, {"0", 0}, {"-5", 0}, {"abc", 0}, {"", 0}, {" 256", 0}, {"2*128", 2}, {"256.9", 256},
  };
  for (const auto& [text, points] : cases) {
    SCOPED_TRACE("\"" + text + "\"");
    source().countEdit.setText(text);
    clickAndRun();
    EXPECT_EQ(plotted(), points);
    EXPECT_EQ(status(), Done);
    EXPECT_EQ(error(), "");
    clock.advance(3000);
  }
}

TEST_F(Run, PointsAreEvenlySpacedWithoutTheLastX) {
  source().firstXEdit.setText("10");
  source().lastXEdit.setText("20");
  source().countEdit.setText("2*128");  // two points, spaced by a 256th
  formula().formulaEdit.setText("X*256");
  markup().rangePanel.wordRadio.select();
  markup().radixPanel.decRadio.select();
  clickAndRun();
  // The codes 2560 and 2570 are 256 times X = 10 and X = 10 + 10/256, so the step is (20-10)/256
  // and the last X of 20 is not reached.
  EXPECT_EQ(table(), "&02560, &02570, \r\n");
}

TEST_F(Run, KIsInsertedAsTypedWithoutBrackets) {
  source().kEdit.setText("1+1");
  source().countEdit.setText("1");
  source().firstXEdit.setText("3");
  formula().formulaEdit.setText("K*X");
  markup().radixPanel.decRadio.select();
  clickAndRun();
  EXPECT_EQ(table(), "&004, \r\n") << "1+1*3, not (1+1)*3";
}

TEST_F(Run, CapitalXInsideNamesIsReplacedToo) {
  source().countEdit.setText("1");
  // EXP(X) and MAX(X, 1) fail because the capital X inside each name is replaced too. Lower-case x
  // is not replaced, so x*2 fails as well, while lower-case exp(X) keeps its name.
  for (const std::string text : {"EXP(X)", "x*2", "MAX(X, 1)"}) {
    SCOPED_TRACE(text);
    formula().formulaEdit.setText(text);
    clickAndRun();
    EXPECT_EQ(error(), SyntaxError);
    clock.advance(3000);
  }
  formula().formulaEdit.setText("exp(X)");
  clickAndRun();
  EXPECT_EQ(error(), "");
  EXPECT_EQ(plotted(), 1u);
}

TEST_F(Run, KTypedInTheBoundsIsReplaced) {
  source().lastXEdit.setText("K/64");  // 128/64 = 2
  source().countEdit.setText("2");
  formula().formulaEdit.setText("X*10");
  markup().radixPanel.decRadio.select();
  clickAndRun();
  // With the last X at 2, two points give X = 0 and 1, which are coded as 0 and 10.
  EXPECT_EQ(table(), "&000, &010, \r\n");
}

TEST_F(Run, BadInputNeverCrashes) {
  const std::vector<std::string> formulas = {
      "",
      "   ",
      std::string(100000, '('),
      std::string(40000, '1'),
      "К*sin(X) + К",
      "K*sin(X) + 😀",
      "\xff\xfe",
      "X(((((",
      std::string(5000, '-') + "1",
  };
  for (const std::string& text : formulas) {
    SCOPED_TRACE(text.substr(0, 20));
    formula().formulaEdit.setText(text);
    clickAndRun();
    EXPECT_FALSE(error().empty());
    clock.advance(3000);
  }
  // With the bounds and K emptied, the default formula becomes a syntax error, still without a
  // message box.
  for (Edit* field : {&source().firstXEdit, &source().lastXEdit, &source().kEdit}) {
    field->setText("");
  }
  formula().formulaEdit.setText("K*sin(X) + K");
  clickAndRun();
  EXPECT_EQ(error(), SyntaxError);
  EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(Run, NothingIsDeliveredBeforeDeliveryIsOn) {
  // This schema is built without startDelivery, unlike the fixture's, so the click leads to no
  // status and no plot.
  MainSchema quiet(clock, shell, messageBox, tablePath);
  quiet.formula().calculateButton.click();
  clock.advance(100);
  EXPECT_EQ(quiet.formula().statusLabel.text(), "");
  EXPECT_EQ(quiet.preview().grapher.count(), 0u);
}

TEST_F(Run, SeriesChoiceDecidesWhatIsPlotted) {
  source().countEdit.setText("4");
  formula().formulaEdit.setText("300");
  clickAndRun();
  EXPECT_EQ(preview().grapher.maxValue(), 300.0);
  preview().tableSeriesRadio.select();
  EXPECT_EQ(preview().grapher.maxValue(), 300.0) << "a click changes nothing until the next run";
  clickAndRun();
  // The table series shows the run's codes, whose maximum here is 255 rather than the formula's
  // 300.
  EXPECT_EQ(preview().grapher.maxValue(), 255.0);
  EXPECT_EQ(preview().grapher.count(), 4u);
}

TEST_F(Run, HelpDraftAndWebLinkOpenThroughTheShell) {
  formula().helpButton.click();
  formula().draftButton.click();
  source().webLink.click();
  const std::vector<std::string> expected = {"help.txt", "temp.txt", SourceDataGroup::WebAddress};
  EXPECT_EQ(shell.opened, expected);
}

TEST_F(Run, GroupBoxesStackInDisplayOrder) {
  // Each box sits 5 px from the left and is 10 px narrower than the client area, and together they
  // stack from a top of 5 to a bottom of 443.
  EXPECT_EQ(source().box.geometry().top, 5);
  EXPECT_EQ(formula().box.geometry().top, 76);
  EXPECT_EQ(preview().box.geometry().top, 172);
  EXPECT_EQ(markup().box.geometry().top, 355);
  for (GroupBox* box : {&source().box, &formula().box, &preview().box, &markup().box}) {
    EXPECT_EQ(box->geometry().left, 5);
    EXPECT_EQ(box->geometry().width, schema->mainForm().clientSize().width - 10);
  }
  EXPECT_EQ(markup().box.geometry().top + markup().box.geometry().height, 443);
  const Rect graph = preview().grapher.geometry();
  EXPECT_EQ(graph.left, 2);
  EXPECT_EQ(graph.top, 15);
  EXPECT_EQ(graph.width, preview().box.geometry().width - 4) << "the graph follows its box";
  EXPECT_EQ(graph.height, 166);
}

}  // namespace
}  // namespace rovenda::test
