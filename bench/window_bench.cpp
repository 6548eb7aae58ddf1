// Click to idle in the window: the real main window on the real Qt timers,
// offscreen. The count field is typed to 65536 once; then each round clicks
// "Расчитать" and waits until the run has ended ("готово!"), every pending
// event has been handled and the window has been painted once (a grab).
// The 20 ms start delay of a run is part of every figure, as for a user.
// Prints each round and the median:
//   window_bench [--rounds N] [--count TEXT]
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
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

// Milliseconds from the click to idle; negative when the run did not end.
double clickToIdle(ui::MainWindow& window) {
  const window::StatusLine& status = window.model().status();
  QWidget* button = window.controls().calculate;
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(button, Qt::LeftButton);
  while (status.statusText() != "готово!") {
    if (clock.elapsed() > kGiveUpMs) return -1.0;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
  window.window().grab();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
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
  options.process(app);
  const int rounds = std::max(1, options.value("rounds").toInt());

  ui::installFontSubstitutions();
  QTemporaryDir workDir;
  ui::QtScheduler scheduler;
  NoShell shell;
  ui::QtMessageBox messageBox;
  ui::MainWindow window(scheduler, shell, messageBox,
                        QDir(workDir.path()).filePath("table.txt").toStdString());
  window.show();
  QCoreApplication::processEvents();

  QLineEdit* count = window.controls().count;
  count->selectAll();
  QTest::keyClicks(count, options.value("count"));

  std::vector<double> times;
  for (int round = 0; round <= rounds; ++round) {
    const double ms = clickToIdle(window);
    if (ms < 0) {
      std::fprintf(stderr, "the run did not end within %lld ms\n", kGiveUpMs);
      return 1;
    }
    if (round > 0) times.push_back(ms);  // round 0 warms up
  }
  const ui::GraphWidget* graph = window.controls().graph;
  std::printf("click to idle, %s values, %d runs (ms):", qPrintable(options.value("count")),
              rounds);
  for (const double ms : times) std::printf(" %.1f", ms);
  std::printf("\nmedian %.1f ms; graph pictures painted in all %d runs: %d\n", median(times),
              rounds + 1, graph->picturesPainted());
  return 0;
}
