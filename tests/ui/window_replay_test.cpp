// Replays every scenario of window_corpus/ (NAME.script) against the window
// and holds what the window shows to the stored recording (NAME.recording),
// byte for byte, reporting the first line that differs.
//
// To write the recordings from this build instead of comparing (after a
// scenario was added or changed, or when the window is meant to look
// different), run with ROVENDA_RECORD_WINDOW=1:
//   ROVENDA_RECORD_WINDOW=1 QT_QPA_PLATFORM=offscreen build/bin/ui_window_replay_test
// and review the change of the recordings before committing them. The
// scenario language and the recordings' lines: window_corpus/README.md.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "ui/replay/window_replay.h"
#include "ui/startup.h"

using namespace rovenda::test;

namespace {

const QDir kCorpus(ROVENDA_WINDOW_CORPUS);

bool recordingWanted() { return qEnvironmentVariableIntValue("ROVENDA_RECORD_WINDOW") == 1; }

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where two recordings part: the line's number, the step it belongs to and
// both versions of it.
QString firstDifference(const QString& name, const QString& stored, const QString& replayed) {
  const QStringList expected = stored.split('\n'), got = replayed.split('\n');
  QString step = "start";
  for (qsizetype i = 0;; ++i) {
    const QString want = i < expected.size() ? expected[i] : "(end)";
    const QString have = i < got.size() ? got[i] : "(end)";
    if (want != have) {
      return QString("%1.recording:%2, after \"%3\"\n  stored:   %4\n  replayed: %5")
          .arg(name)
          .arg(i + 1)
          .arg(step, want, have);
    }
    if (have.startsWith("> ")) step = have;
  }
}

}  // namespace

class WindowReplayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    rovenda::ui::installFontSubstitutions();
    QVERIFY2(!kCorpus.entryList({"*.script"}).isEmpty(), qPrintable(kCorpus.path()));
  }

  void scenarioReplaysAsRecorded_data() {
    QTest::addColumn<QString>("name");
    for (const QString& script : kCorpus.entryList({"*.script"}, QDir::Files, QDir::Name)) {
      const QString name = QFileInfo(script).completeBaseName();
      QTest::newRow(qPrintable(name)) << name;
    }
  }
  void scenarioReplaysAsRecorded() {
    QFETCH(QString, name);
    const QString recordingPath = kCorpus.filePath(name + ".recording");
    QString replayed;
    try {
      const auto steps =
          readScript(QString::fromUtf8(contentsOf(kCorpus.filePath(name + ".script"))));
      replayed = WindowReplay().record(steps);
    } catch (const std::exception& e) {
      QFAIL(qPrintable(name + ".script: " + e.what()));
    }
    if (recordingWanted()) {
      QFile file(recordingPath);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      QVERIFY(file.write(replayed.toUtf8()) >= 0);
      return;
    }
    QVERIFY2(QFile::exists(recordingPath),
             qPrintable(name + ".recording is missing: write it with ROVENDA_RECORD_WINDOW=1"));
    const QString stored = QString::fromUtf8(contentsOf(recordingPath));
    if (stored != replayed) QFAIL(qPrintable(firstDifference(name, stored, replayed)));
  }

  // A message box over the window is recorded and closed, so a replay
  // neither misses one nor waits on it.
  void messageBoxesAreRecordedAndClosed() {
    WindowReplay replay;
    replay.record({});
    replay.showMessageBox("String-Debug", "ошибка\r\nстрока 1");
    const QString recorded = replay.record({});
    QVERIFY2(recorded.contains("message box: \"String-Debug\" \"ошибка\\r\\nстрока 1\"\n"),
             qPrintable(recorded));
  }
};

QTEST_MAIN(WindowReplayTest)
#include "window_replay_test.moc"
