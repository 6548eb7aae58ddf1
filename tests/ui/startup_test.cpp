#include <QFontInfo>
#include <QtTest>
#include <vector>

#include "ui/qt_style.h"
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

  // A caption too wide for its room gets the widest stretch that fits; one
  // that fits keeps its font.
  void condensesJustEnoughToFit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shortBy");
    QTest::newRow("fits") << " - значения после формулы" << 0;
    QTest::newRow("one pixel over") << " - значения после формулы" << 1;
    QTest::newRow("a tenth over") << "- количество чисел в строке" << 15;
  }
  void condensesJustEnoughToFit() {
    QFETCH(QString, text);
    QFETCH(int, shortBy);
    installFontSubstitutions();
    const QFont font("MS Sans Serif", 8);
    const int room = QFontMetrics(font).horizontalAdvance(text) - shortBy;
    const QFont fitted = condensedToFit(font, text, room);
    QVERIFY(QFontMetrics(fitted).horizontalAdvance(text) <= room);
    QCOMPARE(fitted.family(), font.family());
    QCOMPARE(fitted.pointSize(), 8);
    if (shortBy == 0) {
      QCOMPARE(fitted, font);
      return;
    }
    QVERIFY(fitted.stretch() < 100);
    QFont wider = fitted;
    wider.setStretch(fitted.stretch() + 1);
    QVERIFY(QFontMetrics(wider).horizontalAdvance(text) > room);
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
