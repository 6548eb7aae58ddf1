// Which texts the preview's axis numbers take: neighbours whose values differ
// read differently, in the most readable form that fits beside the plot.
#include <QtTest>
#include <cmath>

#include "ui/axis_number_fit.h"
#include "ui/graph_painter.h"
#include "ui/startup.h"
#include "window/graph_scale.h"

using namespace rovenda;
using namespace rovenda::ui;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// Room for a number left of the preview's plot, and under a cell of it.
constexpr int kRoomUp = 26;
constexpr int kRoomAcross = 60;

// The numbers at the five grid lines of an axis from `low` to `high`.
std::vector<double> gridValues(double low, double high) {
  std::vector<double> values;
  for (int i = 0; i <= 4; ++i) values.push_back(Scale{low, high}.at(i / 4.0));
  return values;
}

// What a formula gives at the last of the default run's 256 values of X.
double atLastX(double (*formula)(double)) { return formula(2 * M_PI * 255 / 256); }

// Ten pixels a character at full width, in proportion when condensed, a
// part of a pixel taken whole.
int tenPixelsACharacter(const QString& text, int stretch) {
  return (static_cast<int>(text.size()) * stretch + 9) / 10;
}

}  // namespace

class AxisNumberFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { installFontSubstitutions(); }

  // In the numbers' own face, the room of the preview's margins.
  void numbersOfRuns_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<int>("room");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("leastStretch");
    QTest::newRow("1e-9*X") << gridValues(0, atLastX([](double x) { return 1e-9 * x; })) << kRoomUp
                            << QStringList{"0", "1.56e-9", "3.13e-9", "4.69e-9", "6.26e-9"} << 85;
    QTest::newRow("-1e-9*X") << gridValues(atLastX([](double x) { return -1e-9 * x; }), 0)
                             << kRoomUp
                             << QStringList{"-6.26e-9", "-4.69e-9", "-3.13e-9", "-1.56e-9", "0"}
                             << 85;
    QTest::newRow("1e-3*X") << gridValues(0, atLastX([](double x) { return 1e-3 * x; })) << kRoomUp
                            << QStringList{"0", "0.002", "0.003", "0.005", "0.006"} << 100;
    // No exponent is shorter: the digits that tell them apart, condensed.
    QTest::newRow("5+1e-6*X") << gridValues(5, atLastX([](double x) { return 5 + 1e-6 * x; }))
                              << kRoomUp
                              << QStringList{"5", "5.000002", "5.000003", "5.000005", "5.000006"}
                              << 70;
    // Whole numbers at 85 % or more rather than tenths squeezed to 70 %.
    QTest::newRow("1000000+X") << gridValues(1e6, atLastX([](double x) { return 1e6 + x; }))
                               << kRoomUp
                               << QStringList{"1000000", "1000002", "1000003", "1000005", "1000006"}
                               << 85;
    // Where two decimals tell the numbers apart and fit, they stay.
    QTest::newRow("default run") << gridValues(0, 256) << kRoomUp
                                 << QStringList{"0", "64", "128", "192", "256"} << 100;
    QTest::newRow("default run across")
        << gridValues(0, 255) << kRoomAcross << QStringList{"0", "63.75", "127.5", "191.25", "255"}
        << 100;
    QTest::newRow("long negatives, condensed as they were")
        << gridValues(-5215.5, -40.5) << kRoomUp
        << QStringList{"-5215.5", "-3921.75", "-2628", "-1334.25", "-40.5"} << 70;
    QTest::newRow("tens of millions")
        << gridValues(-12345678.9, 0) << kRoomUp
        << QStringList{"-1.23e7", "-9.26e6", "-6.17e6", "-3.09e6", "0"} << 85;
    QTest::newRow("all equal") << gridValues(0, 0) << kRoomUp
                               << QStringList{"0", "0", "0", "0", "0"} << 100;
  }
  void numbersOfRuns() {
    QFETCH(std::vector<double>, values);
    QFETCH(int, room);
    QFETCH(QStringList, texts);
    QFETCH(int, leastStretch);
    const FittedAxisNumbers fitted = fitAxisNumbers(values, axisNumberFont(8), room);
    QCOMPARE(fitted.texts, texts);
    const int stretch = fitted.font.stretch() == QFont::AnyStretch ? 100 : fitted.font.stretch();
    QVERIFY2(stretch >= leastStretch, qPrintable(QString::number(stretch)));
    for (const QString& text : fitted.texts) {
      QVERIFY2(QFontMetrics(fitted.font).horizontalAdvance(text) <= room, qPrintable(text));
    }
  }

  // The order of the forms, in a face of ten pixels a character and 56
  // pixels of room: 80 % of seven characters, 70 % of eight.
  void formsTriedInOrder_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("stretch");
    QTest::newRow("two decimals that differ, condensed to 70 %")
        << std::vector<double>{-1234.56, 0} << QStringList{"-1234.56", "0"} << 70;
    QTest::newRow("an exponent where two decimals read the same")
        << std::vector<double>{0, 1e-9, 2e-9} << QStringList{"0", "1e-9", "2e-9"} << 100;
    QTest::newRow("more decimals where they fit")
        << std::vector<double>{5, 5.001, 5.002} << QStringList{"5", "5.001", "5.002"} << 100;
    QTest::newRow("an exponent before condensing below 85 %")
        << std::vector<double>{0, 1.2e-5, 2.4e-5} << QStringList{"0", "1.2e-5", "2.4e-5"} << 93;
    QTest::newRow("condensed to 70 % when no exponent fits")
        << std::vector<double>{5, 5.000001, 5.000002} << QStringList{"5", "5.000001", "5.000002"}
        << 70;
    QTest::newRow("two decimals when nothing that tells them apart fits")
        << std::vector<double>{5, 5.00000001, 5.00000002} << QStringList{"5", "5", "5"} << 100;
    QTest::newRow("fewer significant digits before condensing below 85 %")
        << std::vector<double>{-12345678.9, -1e7} << QStringList{"-1.2e7", "-1e7"} << 93;
    QTest::newRow("equal values") << std::vector<double>{7, 7, 7} << QStringList{"7", "7", "7"}
                                  << 100;
  }
  void formsTriedInOrder() {
    QFETCH(std::vector<double>, values);
    QFETCH(QStringList, texts);
    QFETCH(int, stretch);
    const AxisNumberChoice choice = chooseAxisNumbers(values, 56, tenPixelsACharacter);
    QCOMPARE(choice.texts, texts);
    QCOMPARE(choice.stretch, stretch);
  }
};

QTEST_MAIN(AxisNumberFitTest)
#include "axis_number_fit_test.moc"
