#include <QFontInfo>
#include <QtTest>
#include <vector>

#include "ui/startup.h"

using namespace rovenda::ui;

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void infoBoxOnlyForExactlySlashIhFirst_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("infoBox");
    QTest::newRow("no argument") << QStringList{} << false;
    QTest::newRow("/ih") << QStringList{"/ih"} << true;
    QTest::newRow("/ih with more arguments") << QStringList{"/ih", "x", "/y"} << true;
    QTest::newRow("upper case") << QStringList{"/IH"} << false;
    QTest::newRow("minus instead of slash") << QStringList{"-ih"} << false;
    QTest::newRow("second argument") << QStringList{"x", "/ih"} << false;
    QTest::newRow("trailing blank") << QStringList{"/ih "} << false;
    QTest::newRow("longer") << QStringList{"/ihx"} << false;
    QTest::newRow("prefix only") << QStringList{"/i"} << false;
    QTest::newRow("empty first") << QStringList{"", "/ih"} << false;
  }
  void infoBoxOnlyForExactlySlashIhFirst() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, infoBox);
    std::vector<QByteArray> bytes{"rovenda"};
    for (const QString& a : arguments) bytes.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes) argv.push_back(b.constData());
    argv.push_back(nullptr);
    QCOMPARE(wantsInfoBox(static_cast<int>(bytes.size()), argv.data()), infoBox);
  }

  void windowFontsMapOntoInstalledTwins_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("shown");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
  }
  void windowFontsMapOntoInstalledTwins() {
    QFETCH(QString, face);
    QFETCH(QString, shown);
    installFontSubstitutions();
    QCOMPARE(QFontInfo(QFont(face, 8)).family(), shown);
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
