/*
 * Checks the Qt platform layer: how shellUrl turns a target into a URL, how QtScheduler's timers
 * tick and stop, and how makeMessageBox builds its dialog. The shellUrl tests are data-driven, one
 * row per target, and the data-folder test changes the working directory around the call. The
 * scheduler tests use only zero-millisecond timers and drive them through spin, so every tick runs
 * inside processEvents, after startTimer has already returned.
 */
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/qt_platform.h"

using namespace rovenda;
using namespace rovenda::ui;

class PlatformTest : public QObject {
  Q_OBJECT

 private:
  // Runs pending events a number of times; a 0 ms timer ticks once per pass.
  static bool touch(const QString& path) { return QFile(path).open(QIODevice::WriteOnly); }
  // Each pass can deliver at most one tick per running timer, so giving more passes than the
  // expected tick count shows that a timer really stopped rather than running out of passes.
  static void spin(int passes) {
    for (int i = 0; i < passes; ++i) QCoreApplication::processEvents();
  }

 private slots:
  void shellUrlOpensAddressesAsGivenAndFilesByAbsolutePath_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QUrl>("expected");
    const QDir here = QDir::current();
    // Relative targets are expected resolved against the working directory at the time of the
    // call, so these rows depend on QDir::current() not changing between data and test.
    QTest::newRow("bare file name")
        << "table.txt" << QUrl::fromLocalFile(here.absoluteFilePath("table.txt"));
    QTest::newRow("relative path")
        << "sub/temp.txt" << QUrl::fromLocalFile(here.absoluteFilePath("sub/temp.txt"));
    QTest::newRow("absolute path") << "/tmp/x y.txt" << QUrl::fromLocalFile("/tmp/x y.txt");
    // The colon and shell-character rows expect text that could look like a URL scheme or a
    // command to be kept whole as a local file name.
    QTest::newRow("name with a colon stays a file")
        << "a:b.txt" << QUrl::fromLocalFile(here.absoluteFilePath("a:b.txt"));
    QTest::newRow("shell characters stay in the file name")
        << "t.txt; rm -rf ~" << QUrl::fromLocalFile(here.absoluteFilePath("t.txt; rm -rf ~"));
    QTest::newRow("www host gets http")
        << "www.rovenda.example" << QUrl("http://www.rovenda.example");
    QTest::newRow("http address") << "http://example.org/a?b=1" << QUrl("http://example.org/a?b=1");
    QTest::newRow("https address") << "https://example.org" << QUrl("https://example.org");
  }
  void shellUrlOpensAddressesAsGivenAndFilesByAbsolutePath() {
    QFETCH(QString, target);
    QFETCH(QUrl, expected);
    const QUrl url = shellUrl(target.toStdString());
    QCOMPARE(url, expected);
    // Every local-file result must carry an absolute path, whichever row produced it.
    if (url.isLocalFile()) QVERIFY(QDir::isAbsolutePath(url.toLocalFile()));
  }

  // The working folder's file first, then the installed one; a file in
  // neither is asked for in the working folder, as before.
  void shellUrlTakesMissingFilesFromTheDataFolder_data() {
    QTest::addColumn<bool>("inWorkingFolder");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("opened");  // "working", "installed" or "as given"
    QTest::newRow("in both") << true << true << "help.txt"
                             << "working";
    QTest::newRow("installed only") << false << true << "help.txt"
                                    << "installed";
    QTest::newRow("in neither") << false << false << "help.txt"
                                << "working";
    QTest::newRow("working folder only") << true << false << "help.txt"
                                         << "working";
    QTest::newRow("web address") << false << true << "www.rovenda.example"
                                 << "as given";
  }
  void shellUrlTakesMissingFilesFromTheDataFolder() {
    QFETCH(bool, inWorkingFolder);
    QFETCH(bool, installed);
    QFETCH(QString, target);
    QFETCH(QString, opened);
    QTemporaryDir work, data;
    const QString before = QDir::currentPath();
    // The target is looked up in the working folder, so the call must run inside the temporary
    // work directory.
    QVERIFY(QDir::setCurrent(work.path()));
    if (inWorkingFolder) QVERIFY(touch(work.filePath(target)));
    if (installed) QVERIFY(touch(data.filePath(target)));
    const QUrl url = shellUrl(target.toStdString(), data.path());
    // The working directory is restored before expected is built, so the one-argument shellUrl in
    // the "as given" branch resolves against the usual folder.
    QDir::setCurrent(before);
    const QUrl expected = opened == "working"     ? QUrl::fromLocalFile(work.filePath(target))
                          : opened == "installed" ? QUrl::fromLocalFile(data.filePath(target))
                                                  : shellUrl(target.toStdString());
    QCOMPARE(url, expected);
  }

  void schedulerTicksUntilStopped() {
    QtScheduler scheduler;
    int ticks = 0;
    // id is declared before startTimer so the lambda can capture it by reference. The first tick
    // only comes from spin, by which time id holds the returned value.
    Scheduler::TimerId id = 0;
    id = scheduler.startTimer(0, [&] {
      if (++ticks == 3) scheduler.stopTimer(id);
    });
    // Twenty passes allow far more than three ticks, so a count of exactly 3 shows that the stop
    // inside the third tick took effect.
    spin(20);
    QCOMPARE(ticks, 3);
  }

  void timerStoppedInsideItsOwnTickTicksOnce() {
    QtScheduler scheduler;
    int ticks = 0;
    Scheduler::TimerId id = 0;
    id = scheduler.startTimer(0, [&] {
      ++ticks;
      // Stopping a timer from inside its own callback must not re-arm it or cause a further tick
      // in the remaining passes.
      scheduler.stopTimer(id);
    });
    spin(10);
    QCOMPARE(ticks, 1);
  }

  void timersAreIndependent() {
    QtScheduler scheduler;
    int first = 0, second = 0;
    const Scheduler::TimerId a = scheduler.startTimer(0, [&] { ++first; });
    const Scheduler::TimerId b = scheduler.startTimer(0, [&] { ++second; });
    QVERIFY(a != b);
    // a is stopped before any event is processed, so first must stay 0 while b keeps ticking on
    // its own.
    scheduler.stopTimer(a);
    spin(5);
    QCOMPARE(first, 0);
    QVERIFY(second > 0);
    scheduler.stopTimer(b);
    scheduler.stopTimer(b);  // a second stop is harmless
    // seen holds the count at the moment b stopped, so any tick after the stop would show as a
    // difference.
    const int seen = second;
    spin(5);
    QCOMPARE(second, seen);
  }

  void schedulerDestroyedWithRunningTimersStopsThem() {
    int ticks = 0;
    {
      QtScheduler scheduler;
      // The timer is still running when the scheduler goes out of scope. Its callback captures
      // ticks by reference, so any later tick would change the result.
      scheduler.startTimer(0, [&] { ++ticks; });
    }
    spin(5);
    QCOMPARE(ticks, 0);
  }

  void messageBoxHasOnlyOkNoIconAndTheTexts() {
    QWidget owner;
    const auto box = makeMessageBox("Schema Info", "Сделано в конструкторе схем.", &owner);
    QCOMPARE(box->windowTitle(), QString("Schema Info"));
    QCOMPARE(box->text(), QString("Сделано в конструкторе схем."));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->parentWidget(), &owner);
    // A null owner is accepted and gives a message box with no parent widget.
    QCOMPARE(makeMessageBox("a", "b", nullptr)->parentWidget(), nullptr);
  }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
