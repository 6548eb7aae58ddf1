/*
 * Drives a timer on a virtual clock and records its ticks. The tests cover start and stop at their
 * points, the running state read through data at point 0, and the one-shot and repeating modes.
 * They also cover starts and stops made from inside a tick handler, and show that destroying a
 * running timer leaves the clock with no timer of it.
 */
#include "elements/kit/timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "recorder.h"
#include "support/virtual_clock.h"

namespace rovenda {
namespace {

using test::Recorder;
using test::VirtualClock;

// Members are declared clock first, so the clock is built before the timer that is scheduled on
// it, and the recorder is wired to the timer's tick output.
struct Timed {
  VirtualClock clock;
  Timer timer;
  Recorder ticks;

  Timed(int intervalMs, bool stopAfterFirstTick) : timer(clock, intervalMs, stopAfterFirstTick) {
    timer.onTick.connect(ticks, 0);
  }

  void start() { timer.input(Timer::StartPoint, Value{}); }
  void stop() { timer.input(Timer::StopPoint, Value{}); }
  // Running reads as 1 and stopped as 0.
  std::int32_t runningState() { return timer.data(0, Value{}).toInteger(); }
};

TEST(Timer, StaysStoppedUntilStarted) {
  Timed t(20, true);
  EXPECT_FALSE(t.timer.running());
  EXPECT_EQ(t.runningState(), 0);
  t.clock.advance(1000);
  EXPECT_TRUE(t.ticks.calls.empty());
}

TEST(Timer, TicksEveryIntervalWithAnEmptyValueUntilStopped) {
  Timed t(20, false);
  t.start();
  EXPECT_EQ(t.runningState(), 1);
  t.clock.advance(19);
  EXPECT_TRUE(t.ticks.calls.empty());
  // 19 + 41 = 60 ms in all, three whole 20 ms periods, so exactly three ticks, at 20, 40 and 60
  // ms.
  t.clock.advance(41);
  ASSERT_EQ(t.ticks.calls.size(), 3u);
  EXPECT_TRUE(t.ticks.calls[0].value.isEmpty());

  t.stop();
  EXPECT_EQ(t.runningState(), 0);
  t.clock.advance(100);
  EXPECT_EQ(t.ticks.calls.size(), 3u);
  EXPECT_EQ(t.clock.runningTimers(), 0);
}

TEST(Timer, StartingARunningTimerDoesNotRestartItsPeriod) {
  Timed t(2000, true);
  t.start();
  t.clock.advance(1500);
  t.start();
  // Had the start at 1500 ms restarted the period, no tick would come by 2000 ms; one does, and
  // the later 5000 ms brings none because the timer is one-shot.
  t.clock.advance(500);
  EXPECT_EQ(t.ticks.calls.size(), 1u);
  EXPECT_EQ(t.clock.now(), 2000);
  t.clock.advance(5000);
  EXPECT_EQ(t.ticks.calls.size(), 1u);
}

TEST(Timer, OneShotReadsAsRunningDuringItsTickAndStopsAfterIt) {
  Timed t(20, true);
  std::vector<std::int32_t> stateDuringTick;
  // Records the state the handler sees while the tick is being delivered, before the one-shot
  // stops.
  t.ticks.reaction = [&](int, const Value&) { stateDuringTick.push_back(t.runningState()); };
  t.start();
  t.clock.advance(20);
  EXPECT_EQ(stateDuringTick, (std::vector<std::int32_t>{1}));
  EXPECT_FALSE(t.timer.running());
  EXPECT_EQ(t.clock.runningTimers(), 0);

  t.start();  // usable again
  t.clock.advance(20);
  EXPECT_EQ(t.ticks.calls.size(), 2u);
}

TEST(Timer, StartRequestsDuringTheOneShotTickAreAbsorbed) {
  // A start while the tick runs finds the timer running: nothing new begins.
  Timed t(20, true);
  t.ticks.reaction = [&](int, const Value&) { t.start(); };
  t.start();
  t.clock.advance(100);
  EXPECT_EQ(t.ticks.calls.size(), 1u);
  EXPECT_FALSE(t.timer.running());
}

TEST(Timer, TickHandlerMayStopTheTimerItself) {
  Timed t(20, true);
  t.ticks.reaction = [&](int, const Value&) { t.stop(); };
  t.start();
  t.clock.advance(100);
  EXPECT_EQ(t.ticks.calls.size(), 1u);
  EXPECT_FALSE(t.timer.running());
  EXPECT_EQ(t.clock.runningTimers(), 0);
}

TEST(Timer, OneShotStoppedAndStartedAgainByItsHandlerKeepsTheNewPeriod) {
  Timed t(20, true);
  t.ticks.reaction = [&](int, const Value&) {
    if (t.ticks.calls.size() == 1) {
      t.stop();
      t.start();
    }
  };
  t.start();
  t.clock.advance(20);
  // The stop and start inside the first tick begin a fresh 20 ms period, and the one-shot's own
  // stop after that tick does not cancel it.
  EXPECT_TRUE(t.timer.running());
  t.clock.advance(20);
  EXPECT_EQ(t.ticks.calls.size(), 2u);
  EXPECT_FALSE(t.timer.running());
}

TEST(Timer, FreeingARunningTimerStopsItsSchedulerTimer) {
  VirtualClock clock;
  auto timer = std::make_unique<Timer>(clock, 20, false);
  timer->input(Timer::StartPoint, Value{});
  EXPECT_EQ(clock.runningTimers(), 1);
  // Destroying the running timer takes its timer off the clock, so the advance afterwards has
  // nothing of it to fire.
  timer.reset();
  EXPECT_EQ(clock.runningTimers(), 0);
  clock.advance(100);
}

}  // namespace
}  // namespace rovenda
