/*
 * Drives a StatusLine on a virtual clock through scripted scenarios and checks both of its texts
 * after every step. Each scenario lists timed steps: the test moves the clock to the step's
 * moment, makes the step's call or just looks, then compares the green status text and red error
 * text with the expected ones. Whenever either text changed, the change callback must have run
 * during that step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/virtual_clock.h"
#include "window/status_line.h"

namespace rovenda::window {
namespace {

using Error = StatusLine::Error;

// One thing the run tells the status line at a moment, and both texts
// just after it ("" for an empty label).
struct Step {
  // Absolute time since the clock started, so a scenario's steps are listed in time order.
  std::int64_t atMs;
  // Look calls nothing and only checks the texts at that moment, as at 2019 and 2020 ms, where the
  // wipe falls.
  enum { Counting, Done, SyntaxError, CalculationError, WriteError, Look } does;
  const char* status;
  const char* error;
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

const char* const Counting = "считаю ...";
const char* const Done = "готово!";
const char* const Syntax = "! синтаксическая ошибка !";
const char* const Calculation = "! ошибка вычислений !";
const char* const Write = "! ошибка записи файла !";

// In the second scenario the wipe due 2000 ms after the first Done at 0 also clears the second
// Done, shown at 1020, so a later text does not push its wipe back.
const Scenario kScenarios[] = {
    {"a run that went well, wiped 2000 ms after its end",
     {{0, Step::Counting, Counting, ""},
      {20, Step::Done, Done, ""},
      {2019, Step::Look, Done, ""},
      {2020, Step::Look, "", ""}}},
    {"two runs: the second text goes with the first one's wipe",
     {{0, Step::Done, Done, ""},
      {1000, Step::Counting, Counting, ""},
      {1020, Step::Done, Done, ""},
      {2000, Step::Look, "", ""},
      {3019, Step::Look, "", ""}}},
    {"an error empties the green text; green stays away until its wipe",
     {{0, Step::Counting, Counting, ""},
      {20, Step::SyntaxError, "", Syntax},
      {20, Step::Done, "", Syntax},
      {1000, Step::Counting, "", Syntax},
      {1020, Step::CalculationError, "", Calculation},
      {2019, Step::Look, "", Calculation},
      {2020, Step::Look, "", ""},
      {2021, Step::Counting, Counting, ""}}},
    {"the status wipe due while an error shows leaves the label empty",
     {{0, Step::Done, Done, ""},
      {500, Step::WriteError, "", Write},
      {2000, Step::Look, "", Write},
      {2500, Step::Look, "", ""},
      {2600, Step::Counting, Counting, ""}}},
};

class StatusLineTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(StatusLineTest, ShowsAndWipesItsTexts) {
  test::VirtualClock clock;
  int changes = 0;
  StatusLine line(clock, [&changes] { ++changes; });
  for (const Step& step : GetParam().steps) {
    clock.advance(step.atMs - clock.now());
    const int before = changes;
    const std::string statusBefore = line.statusText(), errorBefore = line.errorText();
    switch (step.does) {
      case Step::Counting: line.showCounting(); break;
      case Step::Done: line.showDone(); break;
      case Step::SyntaxError: line.showError(Error::Syntax); break;
      case Step::CalculationError: line.showError(Error::Calculation); break;
      case Step::WriteError: line.showError(Error::Write); break;
      case Step::Look: break;
    }
    SCOPED_TRACE("at " + std::to_string(step.atMs) + " ms");
    EXPECT_EQ(line.statusText(), step.status);
    EXPECT_EQ(line.errorText(), step.error);
    // An unchanged text puts no demand on the callback; only a visible change must be reported.
    if (line.statusText() != statusBefore || line.errorText() != errorBefore) {
      EXPECT_GT(changes, before) << "the face was not told";
    }
  }
}

// The scenario names hold spaces, which gtest parameter names cannot carry, so each case is named
// by its index.
INSTANTIATE_TEST_SUITE_P(Scenarios, StatusLineTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace rovenda::window
