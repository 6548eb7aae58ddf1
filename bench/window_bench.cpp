// Click to idle in the window: the real main window on the real Qt timers,
// offscreen. The count field is typed to 65536 once; then each round clicks
// "Расчитать" and waits until the run has ended ("готово!"), every pending
// event has been handled and the window has been painted once (a grab).
// The 20 ms start delay of a run is part of every click-to-idle figure, as
// for a user; the run to idle is timed from the start timer's tick, where
// the run begins. With --against, each round first times the command-line
// program making the same table (`PROGRAM --count TEXT ARGS...`, output in
// a temporary folder, standard error dropped) from its start to its exit, so
// the two take turns on the same machine. Prints each round and the medians:
//   window_bench [--rounds N] [--count TEXT] [--against PROGRAM [-- ARGS...]]
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/main_window.h"
#include "ui/startup.h"
#include "ui/widgets.h"

namespace {

using namespace rovenda;

constexpr qint64 kGiveUpMs = 60000;

// The window's timers on Qt's, noting when the start timer last ticked.
class TimedScheduler : public Scheduler {
 public:
  TimerId startTimer(int intervalMs, std::function<void()> tick) override {
    if (intervalMs != window::WindowModel::StartDelayMs) return qt_.startTimer(intervalMs, tick);
    return qt_.startTimer(intervalMs, [this, tick = std::move(tick)] {
      runStarted_.start();
      tick();
    });
  }
  void stopTimer(TimerId id) override { qt_.stopTimer(id); }
  double msSinceRunStarted() const { return static_cast<double>(runStarted_.nsecsElapsed()) / 1e6; }

 private:
  ui::QtScheduler qt_;
  QElapsedTimer runStarted_;
};

struct Round {
  double clickToIdle;  // ms; negative when the run did not end
  double runToIdle;
};

Round clickToIdle(ui::MainWindow& window, const TimedScheduler& scheduler) {
  const window::StatusLine& status = window.model().status();
  QWidget* button = window.controls().calculate;
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(button, Qt::LeftButton);
  while (status.statusText() != "готово!") {
    if (clock.elapsed() > kGiveUpMs) return {-1.0, -1.0};
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
  window.window().grab();
  return {static_cast<double>(clock.nsecsElapsed()) / 1e6, scheduler.msSinceRunStarted()};
}

// Wall time of one run of the command-line program, in ms; negative when it
// failed or did not end.
double programRun(const QString& program, const QStringList& args, const QString& folder) {
  QProcess process;
  process.setWorkingDirectory(folder);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer clock;
  clock.start();
  process.start(program, args);
  if (!process.waitForFinished(static_cast<int>(kGiveUpMs))) return -1.0;
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  const bool made = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return made ? ms : -1.0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCommandLineParser options;
  options.setApplicationDescription("Times a run in the main window, from the click to idle.");
  options.addHelpOption();
  options.addOption({"rounds", "Timed runs after one warm-up run (default 9).", "N", "9"});
  options.addOption(
      {"count", "Typed into the number-of-values field (default 65536).", "TEXT", "65536"});
  options.addOption(
      {"against", "Times PROGRAM --count TEXT ARGS... in turn with the window.", "PROGRAM"});
  options.addPositionalArgument("args", "More arguments for PROGRAM, after --.", "[-- ARGS...]");
  options.process(app);
  const int rounds = std::max(1, options.value("rounds").toInt());

  ui::installFontSubstitutions();
  QTemporaryDir workDir;
  TimedScheduler scheduler;
  NoShell shell;
  ui::QtMessageBox messageBox;
  ui::MainWindow window(scheduler, shell, messageBox,
                        QDir(workDir.path()).filePath("table.txt").toStdString());
  window.show();
  QCoreApplication::processEvents();

  QLineEdit* count = window.controls().count;
  count->selectAll();
  QTest::keyClicks(count, options.value("count"));

  const QString against = options.value("against");
  const QStringList againstArgs =
      QStringList{"--count", options.value("count"), "--output", "table.txt"} +
      options.positionalArguments();
  std::vector<double> times, runTimes, programTimes;
  for (int round = 0; round <= rounds; ++round) {
    if (!against.isEmpty()) {
      const double ms = programRun(against, againstArgs, workDir.path());
      if (ms < 0) {
        std::fprintf(stderr, "%s did not make the table\n", qPrintable(against));
        return 1;
      }
      if (round > 0) programTimes.push_back(ms);
    }
    const Round r = clickToIdle(window, scheduler);
    if (r.clickToIdle < 0) {
      std::fprintf(stderr, "the run did not end within %lld ms\n", kGiveUpMs);
      return 1;
    }
    if (round == 0) continue;  // warms up
    times.push_back(r.clickToIdle);
    runTimes.push_back(r.runToIdle);
  }
  const ui::GraphWidget* graph = window.controls().graph;
  std::printf("click to idle, %s values, %d runs (ms):", qPrintable(options.value("count")),
              rounds);
  for (const double ms : times) std::printf(" %.1f", ms);
  std::printf("\nmedian %.1f ms; from the run's start to idle: median %.1f ms\n", median(times),
              median(runTimes));
  if (!against.isEmpty()) {
    std::printf("%s %s, start to exit (ms):", qPrintable(against),
                qPrintable(againstArgs.join(' ')));
    for (const double ms : programTimes) std::printf(" %.1f", ms);
    std::printf("\nmedian %.1f ms; the window's run to idle over it: %.2fx\n", median(programTimes),
                median(runTimes) / median(programTimes));
  }
  std::printf("graph pictures painted in all %d runs: %d\n", rounds + 1, graph->picturesPainted());
  return 0;
}
