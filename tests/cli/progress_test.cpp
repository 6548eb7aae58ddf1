#include "cli/progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rovenda::cli::test {
namespace {

// The line a run shows on a terminal, against a clock the test moves: each
// step sets the time, reports the work done and the text that appeared.
struct Step {
  double seconds;
  std::uint64_t done;
  const char* shown;
};

void expectShown(std::uint64_t total, const std::vector<Step>& steps, const char* atEnd) {
  double now = 100.0;
  std::ostringstream terminal;
  Progress progress(terminal, [&] { return now; }, total);
  for (const Step& step : steps) {
    now = 100.0 + step.seconds;
    terminal.str("");
    progress.update(step.done);
    EXPECT_EQ(terminal.str(), step.shown) << "at " << step.seconds << " s";
  }
  terminal.str("");
  progress.done();
  EXPECT_EQ(terminal.str(), atEnd);
}

constexpr const char* Cleared = "\r                              \r";

TEST(Progress, QuietForTheFirstSecond) { expectShown(100, {{0.5, 10, ""}, {0.999, 90, ""}}, ""); }

TEST(Progress, PercentAndTimeLeftOnOneLineThenCleared) {
  expectShown(1000,
              {{1.0, 250, "\r  25%, about 3 s left "},
               {1.1, 260, ""},  // within a quarter of a second of the last
               {2.0, 500, "\r  50%, about 2 s left "},
               {3.9, 999, "\r  99%, about 1 s left "}},
              Cleared);
}

TEST(Progress, NothingForARunWithNothingDoneOrAllDone) {
  expectShown(10, {{5.0, 0, ""}, {6.0, 10, ""}}, "");
}

}  // namespace
}  // namespace rovenda::cli::test
