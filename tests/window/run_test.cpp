/*
 * Drives the window model through timed runs using the fixture's clock, shell and message box
 * fakes. A request shows the counting text at once, and the run happens 20 ms later. The done or
 * error text is then wiped on a schedule that later runs do not push back. The tests also cover
 * the outcome value, close requests merging into one run, the previous result %0 across runs, how
 * the count, bounds, K and formula texts are read, and bad input ending in an error text without a
 * message box.
 */
#include <cmath>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace rovenda::test {
namespace {

// Status-line texts, compared literally: counting, done, syntax error and calculation error.
const std::string Counting = "считаю ...";
const std::string Done = "готово!";
const std::string SyntaxError = "! синтаксическая ошибка !";
const std::string CalculationError = "! ошибка вычислений !";

class Run : public WindowFixture {
 protected:
  std::string status() { return model->status().statusText(); }
  std::string error() { return model->status().errorText(); }
  // Formula values of the last run, as the preview's after-formula series.
  std::size_t plotted() { return model->preview().count(); }
  // Each finished run opens its table through the shell, so the opened list counts runs.
  int runs() { return static_cast<int>(shell.opened.size()); }
};

// With K = 128 and X from 0 to 2π in 256 steps, the default formula gives 128 · sin(X) + 128,
// which reaches exactly 0 and 256.
TEST_F(Run, DefaultRunPlotsTheSineOverOnePeriod) {
  clickAndRun();
  const window::Preview& g = model->preview();
  EXPECT_EQ(g.count(), 256u);
  EXPECT_EQ(g.minValue(), 0.0);
  EXPECT_EQ(g.maxValue(), 256.0);
  EXPECT_EQ(g.horizontalScale(), (Scale{0.0, 255.0}));
}

// outcome is empty before any run and holds the kind of error after a failed run. It outlives the
// wiped text, and a new request clears it before that run happens.
TEST_F(Run, OutcomeHoldsTheErrorNumberOfTheLastRunUntilTheNextRequest) {
  using Error = window::StatusLine::Error;
  EXPECT_EQ(model->outcome(), std::nullopt);
  model->setFormula("1/(X-X)");
  clickAndRun();
  EXPECT_EQ(model->outcome(), Error::Calculation);
  clock.advance(5000);  // the error text is wiped; the outcome stays
  EXPECT_EQ(model->outcome(), Error::Calculation);
  model->setFormula("K+");
  clickAndRun();
  EXPECT_EQ(model->outcome(), Error::Syntax);
  model->setFormula("K");
  model->requestRun();
  EXPECT_EQ(model->outcome(), std::nullopt) << "a new request clears it";
  clock.advance(window::WindowModel::StartDelayMs);
  EXPECT_EQ(model->outcome(), std::nullopt);
}

// Timeline from t = 0: the counting text at once, the run at 20 ms, and the done text from 20
// until its wipe at 2020.
TEST_F(Run, StatusTextsAndTheirWipe) {
  model->requestRun();
  EXPECT_EQ(status(), Counting);
  EXPECT_EQ(error(), "");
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
  model->setFormula("K*sin(X) +");
  clickAndRun();
  EXPECT_EQ(error(), SyntaxError);
  EXPECT_EQ(status(), "") << "the green text is gone and \"готово!\" withheld";
  EXPECT_EQ(plotted(), 0u);
  // Only the line end: no value was written.
  EXPECT_EQ(table(), "\r\n");
  EXPECT_EQ(runs(), 1) << "the table is still finished and opened";
  clock.advance(1999);
  EXPECT_EQ(error(), SyntaxError);
  clock.advance(1);
  EXPECT_EQ(error(), "");
  EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(Run, RunWithinTwoSecondsOfAnErrorShowsNoGreenText) {
  model->setFormula("1/0");
  clickAndRun();  // error at t = 20, wiped at 2020
  EXPECT_EQ(error(), CalculationError);
  clock.advance(500);
  model->setFormula("1");
  model->requestRun();
  // A run requested while an error shows puts up neither the counting text nor, once done, the
  // done text.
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

// The wipe stays at 20 + 2000 = 2020 from the first error; the second error at 1040 does not push
// it back.
TEST_F(Run, SecondErrorKeepsTheFirstWipeTime) {
  model->setFormula("1+");
  clickAndRun();  // t = 20
  clock.advance(1000);
  model->setFormula("1/0");
  clickAndRun();  // t = 1040
  EXPECT_EQ(error(), CalculationError);
  clock.advance(980);  // t = 2020
  EXPECT_EQ(error(), "");
}

// The done text of the second run, finished at 1040, is still wiped at 2020.
TEST_F(Run, TwoSuccessfulRunsShareTheFirstWipe) {
  clickAndRun();  // wipe due at 2020
  clock.advance(1000);
  clickAndRun();  // ends at 1040
  EXPECT_EQ(status(), Done);
  clock.advance(980);
  EXPECT_EQ(status(), "");
}

// Requests at 0 and twice at 10 ms fall within one 20 ms wait, so one table opens; a later click
// gives a second.
TEST_F(Run, StartRequestsWithin20msGiveOneRun) {
  model->requestRun();
  clock.advance(10);
  model->requestRun();
  model->requestRun();
  clock.advance(100);
  EXPECT_EQ(runs(), 1);
  clickAndRun();
  EXPECT_EQ(runs(), 2);
}

TEST_F(Run, EnterInTheFormulaFieldStartsARunAndKeepsTheText) {
  model->requestRun();
  EXPECT_EQ(status(), Counting);
  clock.advance(20);
  EXPECT_EQ(plotted(), 256u);
  EXPECT_EQ(model->fields().formula, "K*sin(X) + K");
}

// %0 starts at 0, so three values give 1, 2, 3. The next run starts from 3 and gives 4, 5, 6.
// After the failing run it starts from 0 again.
TEST_F(Run, PreviousResultCarriesAcrossRunsAndRestartsAfterAFailure) {
  EXPECT_EQ(bareTable("%0+1", "3"), "01\r\n02\r\n03\r\n\r\n");
  EXPECT_EQ(bareTable("%0+1", "3"), "04\r\n05\r\n06\r\n\r\n");
  bareTable("1/0", "3");
  EXPECT_EQ(bareTable("%0+1", "2"), "01\r\n02\r\n\r\n");
}

TEST_F(Run, FailureMidRunKeepsTheValuesBeforeIt) {
  // X is 0, 1, 2, 3; ln fails at X = 3
  model->setLastX("4");
  model->setCount("4");
  model->setFormula("ln(3-X)*100");
  clickAndRun();
  EXPECT_EQ(plotted(), 3u);
  // ln 3 · 100 ≈ 109.9 rounds to 110 (6E), ln 2 · 100 ≈ 69.3 to 69 (45), and ln 1 gives 00; each
  // value carries the prefix and is followed by the separator.
  EXPECT_EQ(table(), "&6E, &45, &00, \r\n");
  EXPECT_EQ(error(), CalculationError);
}

// Number-of-values texts: how many points a run computes.
TEST_F(Run, NumberOfValuesTexts) {
  // Only leading digits count: a leading space or a letter gives 0, and 2*128 or 256.9 stop at the
  // first non-digit. No count text is an error.
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"1", 1}, {"0", 0}, {"-5", 0}, {"abc", 0}, {"", 0}, {" 256", 0}, {"2*128", 2}, {"256.9", 256},
  };
  for (const auto& [text, points] : cases) {
    SCOPED_TRACE("\"" + text + "\"");
    model->setCount(text);
    clickAndRun();
    EXPECT_EQ(plotted(), points);
    EXPECT_EQ(status(), Done);
    EXPECT_EQ(error(), "");
    clock.advance(3000);
  }
}

TEST_F(Run, PointsAreEvenlySpacedWithoutTheLastX) {
  model->setFirstX("10");
  model->setLastX("20");
  model->setCount("2*128");  // two points, spaced by a 256th
  model->setFormula("X*256");
  model->setByte(false);
  model->setHex(false);
  clickAndRun();
  // The second X is 10 + 10 / 256 = 10.0390625, so X · 256 gives 2560 and 2570, written as
  // five-digit decimal words.
  EXPECT_EQ(table(), "&02560, &02570, \r\n");
}

TEST_F(Run, KIsInsertedAsTypedWithoutBrackets) {
  model->setK("1+1");
  model->setCount("1");
  model->setFirstX("3");
  model->setFormula("K*X");
  model->setHex(false);
  clickAndRun();
  EXPECT_EQ(table(), "&004, \r\n") << "1+1*3, not (1+1)*3";
}

// X is replaced wherever it stands, so EXP and MAX break, and lowercase x is not X; each is a
// syntax error, while exp(X) is not.
TEST_F(Run, CapitalXInsideNamesIsReplacedToo) {
  model->setCount("1");
  for (const std::string text : {"EXP(X)", "x*2", "MAX(X, 1)"}) {
    SCOPED_TRACE(text);
    model->setFormula(text);
    clickAndRun();
    EXPECT_EQ(error(), SyntaxError);
    clock.advance(3000);
  }
  model->setFormula("exp(X)");
  clickAndRun();
  EXPECT_EQ(error(), "");
  EXPECT_EQ(plotted(), 1u);
}

TEST_F(Run, KTypedInTheBoundsIsReplaced) {
  model->setLastX("K/64");  // 128/64 = 2
  model->setCount("2");
  model->setFormula("X*10");
  model->setHex(false);
  clickAndRun();
  // Last X is 2 and two points are spaced by 2 / 2, so X is 0 and 1.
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
    model->setFormula(text);
    clickAndRun();
    // Every text must end in some error text.
    EXPECT_FALSE(error().empty());
    clock.advance(3000);
  }
  model->setFirstX("");
  model->setLastX("");
  model->setK("");
  model->setFormula("K*sin(X) + K");
  clickAndRun();
  // Empty bounds and K give a syntax error, and no message box appears at any point.
  EXPECT_EQ(error(), SyntaxError);
  EXPECT_TRUE(messageBox.shown.empty());
}

// The formula series plots 300 as computed. With the table series chosen, the next run plots the
// byte code, clamped to 255.
TEST_F(Run, SeriesChoiceDecidesWhatIsPlotted) {
  model->setCount("4");
  model->setFormula("300");
  clickAndRun();
  EXPECT_EQ(model->preview().maxValue(), 300.0);
  model->setTableSeries(true);
  EXPECT_EQ(model->preview().maxValue(), 300.0) << "a click changes nothing until the next run";
  clickAndRun();
  EXPECT_EQ(model->preview().maxValue(), 255.0);
  EXPECT_EQ(model->preview().count(), 4u);
}

TEST_F(Run, HelpDraftAndWebLinkOpenThroughTheShell) {
  model->openHelp();
  model->openDraft();
  model->openWebAddress();
  const std::vector<std::string> expected = {"help.txt", "temp.txt",
                                             window::WindowModel::WebAddress};
  // The three opens reach the shell in call order, which the fake records.
  EXPECT_EQ(shell.opened, expected);
}

}  // namespace
}  // namespace rovenda::test
