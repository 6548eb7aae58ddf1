/*
 * Checks three startup helpers: startChoice, which picks how the program starts from its
 * arguments; installFontSubstitutions, which maps window fonts onto installed faces; and
 * condensedToFit, which narrows a font's stretch until a caption fits. Each test takes its cases
 * from a _data table, one row per case.
 */
#include <QFontInfo>
#include <QtTest>
#include <vector>

#include "ui/qt_style.h"
#include "ui/startup.h"

using namespace rovenda::ui;

// StartChoice is registered so it can serve as a QTest column and be read back through QFETCH.
Q_DECLARE_METATYPE(StartChoice)

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Only the first argument counts, byte for byte.
  void firstArgumentChoosesTheStart_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StartChoice>("choice");
    QTest::newRow("no argument") << QStringList{} << StartChoice::Window;
    QTest::newRow("/ih") << QStringList{"/ih"} << StartChoice::InfoBox;
    QTest::newRow("/ih with more arguments")
        << QStringList{"/ih", "x", "/y"} << StartChoice::InfoBox;
    // The rows from here show that only exact matches count: another case, a dash, a trailing
    // blank, a longer word or a bare prefix all fall back to Window.
    QTest::newRow("upper case") << QStringList{"/IH"} << StartChoice::Window;
    QTest::newRow("minus instead of slash") << QStringList{"-ih"} << StartChoice::Window;
    QTest::newRow("second argument") << QStringList{"x", "/ih"} << StartChoice::Window;
    QTest::newRow("trailing blank") << QStringList{"/ih "} << StartChoice::Window;
    QTest::newRow("longer") << QStringList{"/ihx"} << StartChoice::Window;
    QTest::newRow("prefix only") << QStringList{"/i"} << StartChoice::Window;
    QTest::newRow("empty first") << QStringList{"", "/ih"} << StartChoice::Window;
    QTest::newRow("--help") << QStringList{"--help"} << StartChoice::Help;
    QTest::newRow("--help with more arguments")
        << QStringList{"--help", "/ih"} << StartChoice::Help;
    QTest::newRow("--version") << QStringList{"--version"} << StartChoice::Version;
    QTest::newRow("--help second") << QStringList{"x", "--help"} << StartChoice::Window;
    // A first "/ih" wins, and the "--version" after it is ignored.
    QTest::newRow("--version second") << QStringList{"/ih", "--version"} << StartChoice::InfoBox;
    QTest::newRow("short -h") << QStringList{"-h"} << StartChoice::Window;
    QTest::newRow("upper case --HELP") << QStringList{"--HELP"} << StartChoice::Window;
    QTest::newRow("--version with a value") << QStringList{"--version=1"} << StartChoice::Window;
  }
  void firstArgumentChoosesTheStart() {
    QFETCH(QStringList, arguments);
    QFETCH(StartChoice, choice);
    // argv[0] is the program's name, as in a real start. The bytes stay alive in this vector, and
    // the pointers are taken only after every push, so no reallocation can leave them dangling.
    std::vector<QByteArray> bytes{"rovenda"};
    for (const QString& a : arguments) bytes.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes) argv.push_back(b.constData());
    // The terminating null is appended as in a real argv, while argc counts only the program name
    // and the arguments.
    argv.push_back(nullptr);
    QCOMPARE(startChoice(static_cast<int>(bytes.size()), argv.data()), choice);
  }

  void windowFontsMapOntoInstalledTwins_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("shown");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
  }
  void windowFontsMapOntoInstalledTwins() {
    QFETCH(QString, face);
    QFETCH(QString, shown);
    // The substitutions are installed before the QFont is built; QFontInfo then reports the family
    // the font actually resolved to.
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
    // The room is the text's width at normal stretch minus shortBy: with shortBy 1 it is one pixel
    // too narrow, so the font must condense.
    const int room = QFontMetrics(font).horizontalAdvance(text) - shortBy;
    const QFont fitted = condensedToFit(font, text, room);
    QVERIFY(QFontMetrics(fitted).horizontalAdvance(text) <= room);
    QCOMPARE(fitted.family(), font.family());
    QCOMPARE(fitted.pointSize(), 8);
    // With shortBy 0 the text already fits, so the font has to come back unchanged, stretch
    // included.
    if (shortBy == 0) {
      QCOMPARE(fitted, font);
      return;
    }
    // A stretch below 100 that fits, while one point more overflows the room, proves that the
    // widest fitting stretch was chosen.
    QVERIFY(fitted.stretch() < 100);
    QFont wider = fitted;
    wider.setStretch(fitted.stretch() + 1);
    QVERIFY(QFontMetrics(wider).horizontalAdvance(text) > room);
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
