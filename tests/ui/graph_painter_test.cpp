#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <random>

#include "ui/axis_number_fit.h"
#include "ui/graph_painter.h"
#include "ui/qt_style.h"
#include "ui/startup.h"
#include "ui/widgets.h"

using namespace rovenda;
using namespace rovenda::ui;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// The preview's graph: 416 × 166, plot 30..401 across and 15..151 down.
constexpr Rect kGraphPlace{2, 15, 416, 166};

// A preview of the graph's size holding the values.
window::Preview previewOf(const std::vector<double>& values, Rect place = kGraphPlace) {
  window::Preview preview(Size{place.width, place.height});
  preview.add(values);
  return preview;
}

QImage paintedWith(const std::vector<double>& values, Rect place = kGraphPlace) {
  const window::Preview grapher = previewOf(values, place);
  QImage image;
  paintGraph(image, grapher);
  return image;
}

QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

int countPixels(const QImage& image, const std::function<bool(QColor)>& match, QRect area) {
  int n = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += match(pixel(image, x, y));
  }
  return n;
}

int countPixels(const QImage& image, const QColor& colour, QRect area) {
  return countPixels(
      image, [&](QColor c) { return c == colour; }, area);
}

// Ink of the axis numbers (black text, smoothed at its edges).
int countInk(const QImage& image, QRect area) {
  return countPixels(
      image, [](QColor c) { return c.lightness() < 100; }, area);
}

const QColor kBlack(0, 0, 0), kSilver(192, 192, 192), kGreen(0, 255, 0);

// A white picture of the graph's size at `ratio` device pixels per pixel.
QImage blankPicture(qreal ratio) {
  QImage image(QSize(416, 166) * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  return image;
}

// The rows of column `x` (or the columns of row `y`) that hold `colour`.
QList<int> rows(const QImage& image, int x, const QColor& colour) {
  QList<int> found;
  for (int y = 0; y < image.height(); ++y) {
    if (image.pixelColor(x, y) == colour) found << y;
  }
  return found;
}
QList<int> columns(const QImage& image, int y, const QColor& colour) {
  QList<int> found;
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixelColor(x, y) == colour) found << x;
  }
  return found;
}

// True when `found` is `length` consecutive numbers between `low` and `high`.
bool isRunWithin(const QList<int>& found, int length, int low, int high) {
  if (found.size() != length || found.front() < low || found.back() > high) return false;
  return found.back() - found.front() == length - 1;
}

// The 2 x 2 blocks (aligned on even pixels) inside `area` whose four pixels
// are not all of one colour.
int mixedBlocks(const QImage& image, QRect area) {
  area = area.intersected(image.rect());
  int mixed = 0;
  for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
    for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
      const QRgb c = image.pixel(x, y);
      mixed += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
               image.pixel(x + 1, y + 1) != c;
    }
  }
  return mixed;
}

// The first and last columns (device pixels) inside `area` that hold ink;
// {0, -1} when none does.
QPair<int, int> inkColumns(const QImage& image, QRect area) {
  area = area.intersected(image.rect());
  QPair<int, int> found{image.width(), -1};
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y).lightness() >= 100) continue;
      found = {std::min(found.first, x), std::max(found.second, x)};
    }
  }
  return found.second < 0 ? QPair<int, int>{0, -1} : found;
}

int inkWidth(const QImage& image, QRect area) {
  const QPair<int, int> columns = inkColumns(image, area);
  return columns.second - columns.first + 1;
}

// How wide the ink of `label` is when nothing can cut it: its text in its
// face and centred in a box of its box's size, as the graph draws it, but
// unclipped and alone on a wide picture at `ratio` device pixels per pixel.
int wholeInkWidth(const GraphLabel& label, qreal ratio) {
  QImage canvas(QSize(400, 40) * ratio, QImage::Format_RGB32);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(qtColor(Background::ButtonFace));  // the graph's: smoothed edges come out the same
  {
    QPainter p(&canvas);
    p.setFont(label.font);
    p.setPen(Qt::black);
    p.drawText(QRect(QPoint(150, 10), label.box.size()), Qt::AlignCenter | Qt::TextDontClip,
               label.text);
  }
  return inkWidth(canvas, canvas.rect());
}

QRect devicePixels(const QRect& box, qreal ratio) {
  return QRectF(QPointF(box.topLeft()) * ratio, QSizeF(box.size()) * ratio).toAlignedRect();
}

std::vector<double> series(int count, const std::function<double(int)>& f) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(f(i));
  return values;
}

}  // namespace

class GraphPainterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { installFontSubstitutions(); }

  void pictureHasTheGraphsSizeAndBackground() {
    const QImage image = paintedWith({});
    QCOMPARE(image.size(), QSize(416, 166));
    QCOMPARE(pixel(image, 0, 0), qtColor(Background::ButtonFace));
    QCOMPARE(pixel(image, 415, 165), qtColor(Background::ButtonFace));
    QCOMPARE(pixel(image, 200, 80), qtColor(Background::ButtonFace));  // inside a grid cell
  }

  void tinyGraphStillGetsAPicture() {
    QCOMPARE(paintedWith({1, 2}, Rect{0, 0, 0, 0}).size(), QSize(1, 1));
  }

  // Frame black on the left and bottom; the grid's last lines lie on the
  // right and top edges and are drawn after the frame.
  void emptyGraphShowsFrameAndGrid() {
    const QImage image = paintedWith({});
    QCOMPARE(pixel(image, 30, 40), kBlack);
    QCOMPARE(pixel(image, 100, 151), kBlack);
    QCOMPARE(pixel(image, 30, 151), kBlack);
    for (int x : {123, 216, 308, 401}) QCOMPARE(pixel(image, x, 40), kSilver);
    for (int y : {117, 83, 49, 15}) QCOMPARE(pixel(image, 100, y), kSilver);
    QCOMPARE(pixel(image, 29, 40), qtColor(Background::ButtonFace));
    QCOMPARE(pixel(image, 402, 40), qtColor(Background::ButtonFace));
    QCOMPARE(countPixels(image, kGreen, image.rect()), 0);
  }

  void scalesAndLine_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<QStringList>("across");
    QTest::addColumn<QStringList>("up");
    QTest::addColumn<bool>("line");
    const QStringList zeros{"0", "0", "0", "0", "0"};
    QTest::newRow("empty") << std::vector<double>{} << zeros << zeros << false;
    QTest::newRow("single value") << std::vector<double>{5} << zeros
                                  << QStringList{"5", "5.25", "5.5", "5.75", "6"} << false;
    QTest::newRow("equal values") << std::vector<double>{-7, -7, -7, -7, -7}
                                  << QStringList{"0", "1", "2", "3", "4"}
                                  << QStringList{"-7", "-6.75", "-6.5", "-6.25", "-6"} << true;
    QTest::newRow("default run") << series(256,
                                           [](int i) {
                                             return 128 * std::sin(2 * M_PI * i / 256) + 128;
                                           })
                                 << QStringList{"0", "63.75", "127.5", "191.25", "255"}
                                 << QStringList{"0", "64", "128", "192", "256"} << true;
    // Too wide for the left margin as they are: condensed, not shortened.
    QTest::newRow("long negatives")
        << std::vector<double>{-40.5, -5215.5} << QStringList{"0", "0.25", "0.5", "0.75", "1"}
        << QStringList{"-5215.5", "-3921.75", "-2628", "-1334.25", "-40.5"} << true;
    // Too wide even condensed and as whole numbers: three significant digits.
    QTest::newRow("trillions") << std::vector<double>{-1e12, 1e12}
                               << QStringList{"0", "0.25", "0.5", "0.75", "1"}
                               << QStringList{"-1e12", "-5e11", "0", "5e11", "1e12"} << true;
    QTest::newRow("tens of millions")
        << std::vector<double>{0, -12345678.9} << QStringList{"0", "0.25", "0.5", "0.75", "1"}
        << QStringList{"-1.23e7", "-9.26e6", "-6.17e6", "-3.09e6", "0"} << true;
  }
  void scalesAndLine() {
    QFETCH(std::vector<double>, values);
    QFETCH(QStringList, across);
    QFETCH(QStringList, up);
    QFETCH(bool, line);
    const window::Preview grapher = previewOf(values);
    QImage image;
    paintGraph(image, grapher);

    QStringList drawnAcross, drawnUp;
    for (const GraphLabel& label : graphLabels(grapher)) {
      (label.box.top() > 151 ? drawnAcross : drawnUp) << label.text;
      QVERIFY2(countInk(image, label.box) > 0, qPrintable(label.text));
    }
    QCOMPARE(drawnAcross, across);
    QCOMPARE(drawnUp, up);
    QCOMPARE(countPixels(image, kGreen, image.rect()) > 0, line);
  }

  void equalValuesLieOnTheBottomEdge() {
    const QImage image = paintedWith({3, 3, 3});
    for (int x : {31, 100, 217, 400}) {
      QCOMPARE(pixel(image, x, 151), kGreen);
      QCOMPARE(pixel(image, x, 150), kGreen);  // 3 pixels wide
      QCOMPARE(pixel(image, x, 152), kGreen);
      QCOMPARE(pixel(image, x, 148), qtColor(Background::ButtonFace));
    }
  }

  void defaultRunTouchesTopAndBottomAtItsPeaks() {
    const QImage image =
        paintedWith(series(256, [](int i) { return 128 * std::sin(2 * M_PI * i / 256) + 128; }));
    const Rect plot = plotRect(Size{416, 166}, GraphMargins{});
    const Scale across{0, 255};
    QCOMPARE(pixel(image, placeX(64, across, plot), 15), kGreen);    // 256 at the top
    QCOMPARE(pixel(image, placeX(192, across, plot), 151), kGreen);  // 0 at the bottom
    QCOMPARE(pixel(image, 30, 83), kGreen);                          // 128 at the start
    QCOMPARE(pixel(image, 30, 20), kBlack);                          // frame far from the line
  }

  void numbersLeftOutWhenCellsAreSmall_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("up");
    QTest::newRow("both shown") << 416 << 166 << true << true;
    QTest::newRow("cells 10 wide") << 85 << 166 << false << true;
    QTest::newRow("cells 11 wide") << 89 << 166 << true << true;
    QTest::newRow("cells 12 high") << 416 << 78 << true << false;
    QTest::newRow("cells 13 high") << 416 << 82 << true << true;
  }
  void numbersLeftOutWhenCellsAreSmall() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, across);
    QFETCH(bool, up);
    const QImage image = paintedWith({1, 2, 3}, Rect{0, 0, width, height});
    const QColor face = qtColor(Background::ButtonFace);
    // Ink below the frame (away from the line's 1-pixel overhang) or left of it.
    QCOMPARE(countInk(image, QRect(0, height - 12, width, 12)) > 0, across);
    QCOMPARE(countInk(image, QRect(0, 0, 27, height - 15)) > 0, up);
    QCOMPARE(pixel(image, 0, 0), face);
  }

  void shorterFormsOfANumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QStringList>("forms");  // longest first
    QTest::newRow("negative") << -5215.186 << QStringList{"-5215.19", "-5215.2", "-5215",
                                                          "-5.22e3",  "-5.2e3",  "-5e3"};
    QTest::newRow("rounding carries")
        << 9999.996 << QStringList{"10000", "10000", "10000", "1e4", "1e4", "1e4"};
    QTest::newRow("a tie, as the plain form rounds it")
        << 0.125 << QStringList{"0.12", "0.1", "0", "1.25e-1", "1.2e-1", "1e-1"};
    QTest::newRow("zero") << 0.0 << QStringList{"0", "0", "0", "0", "0", "0"};
    QTest::newRow("small") << 0.00123 << QStringList{"0", "0", "0", "1.23e-3", "1.2e-3", "1e-3"};
    QTest::newRow("beyond every fraction")
        << std::ldexp(-1.0, 70)  // whole, as every double from 2^52
        << QStringList{"-1180591620717411303424", "", "", "-1.18e21", "-1.2e21", "-1e21"};
  }
  void shorterFormsOfANumber() {
    QFETCH(double, value);
    QFETCH(QStringList, forms);
    QCOMPARE(forms.size(), AxisNumberForms);
    for (int form = 0; form < AxisNumberForms; ++form) {
      const QString expected =
          forms[form].isEmpty() ? forms[0] : forms[form];  // "": as the plain form
      QCOMPARE(axisNumberForm(value, form), expected);
    }
  }

  // Every axis number lies inside the graph, clear of the plot and of its
  // neighbours, and its ink is as wide as that of its text drawn where
  // nothing cuts it; read back, it is its grid line's value, sign included,
  // to within what its digits show.
  void numbersAreDrawnWholeAndReadTrue_data() {
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<int>("count");
    QTest::addColumn<qreal>("ratio");  // device pixels per pixel
    for (qreal ratio : {1.0, 2.0}) {
      const QByteArray at = ratio == 1.0 ? "" : " at 2x";
      QTest::newRow("default run" + at) << 0.0 << 256.0 << 256 << ratio;
      QTest::newRow("long negatives" + at) << -40.74 << -5215.19 << 256 << ratio;
      QTest::newRow("negative millions" + at) << -1234567.89 << -9876543.21 << 256 << ratio;
      QTest::newRow("largest doubles" + at) << -1.7e308 << 0.0 << 256 << ratio;
      QTest::newRow("tiny fractions" + at) << -0.0012 << 0.0034 << 256 << ratio;
      QTest::newRow("ten million values" + at) << 255.0 << 0.0 << 10'000'000 << ratio;
    }
  }
  void numbersAreDrawnWholeAndReadTrue() {
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(int, count);
    QFETCH(qreal, ratio);
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(first + (last - first) * i / (count - 1));
    const window::Preview grapher = previewOf(values);
    QImage image;
    paintGraph(image, grapher, ratio);

    const Rect plot = grapher.plotRect();
    const std::vector<GraphLabel> labels = graphLabels(grapher);
    QCOMPARE(labels.size(), std::size_t{10});
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const GraphLabel& label = labels[i];
      const bool across = i < 5;
      const Scale scale = across ? grapher.horizontalScale() : grapher.verticalScale();
      const double value = scale.at((i % 5) / 4.0);
      const QByteArray what = label.text.toUtf8() + " for " + QByteArray::number(value, 'g', 17);

      QVERIFY2(QRect(0, 0, 416, 166).contains(label.box), what);
      QVERIFY2(across ? label.box.top() > plot.top + plot.height : label.box.right() < plot.left,
               what);
      if (across && i > 0) QVERIFY2(!label.box.intersects(labels[i - 1].box), what);
      QVERIFY2(std::abs(inkWidth(image, devicePixels(label.box, ratio)) -
                        wholeInkWidth(label, ratio)) <= 1,
               what);
      bool isNumber = false;
      const double read = label.text.toDouble(&isNumber);
      QVERIFY2(isNumber, what);
      QVERIFY2(std::abs(read - value) <= std::max(0.005, std::abs(value) * 0.05), what);
    }
  }

  // The kept points (per pixel column the first, smallest, largest and last)
  // draw exactly the picture of a line through every point.
  void keptPointsDrawTheSameLineAsAllPoints_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<qreal>("ratio");  // device pixels per pixel
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-1000, 1000);
    QTest::newRow("10 points") << std::vector<double>{3, 1, 4, 1, 5, 9, 2, 6, 5, 3} << 1.0;
    QTest::newRow("sine 1000") << series(1000, [](int i) { return std::sin(i * 0.05); }) << 1.0;
    QTest::newRow("noise 5000") << series(5000, [&](int) { return noise(random); }) << 1.0;
    QTest::newRow("steps 3000") << series(3000, [](int i) { return (i / 250) % 4 * 10.0; }) << 1.0;
    QTest::newRow("sine 100000") << series(100000, [](int i) { return 100 * std::sin(i * 0.0003); })
                                 << 1.0;
    QTest::newRow("noise 20000") << series(20000, [&](int) { return noise(random); }) << 1.0;
    QTest::newRow("sine 1000 at 2x")
        << series(1000, [](int i) { return std::sin(i * 0.05); }) << 2.0;
    QTest::newRow("noise 1000 at 2x") << series(1000, [&](int) { return noise(random); }) << 2.0;
  }
  void keptPointsDrawTheSameLineAsAllPoints() {
    QFETCH(std::vector<double>, values);
    QFETCH(qreal, ratio);
    const window::Preview grapher = previewOf(values);
    const std::vector<PixelPoint> kept = grapher.drawnPoints();
    QVERIFY(kept.size() <= 4 * 372);  // at most four per pixel column

    std::vector<PixelPoint> all;
    const Rect plot = grapher.plotRect();
    for (std::size_t i = 0; i < values.size(); ++i) {
      all.push_back({placeX(static_cast<double>(i), grapher.horizontalScale(), plot),
                     placeY(values[i], grapher.verticalScale(), plot)});
    }
    QImage fromKept = blankPicture(ratio), fromAll = blankPicture(ratio);
    {
      QPainter p(&fromKept);
      drawGraphLine(p, kept, grapher.settings());
    }
    {
      QPainter p(&fromAll);
      drawGraphLine(p, all, grapher.settings());
    }
    QVERIFY(countPixels(fromAll, kGreen, fromAll.rect()) > 0);
    QCOMPARE(fromKept, fromAll);
  }

  // At twice the density every line is twice as wide in device pixels and
  // the numbers are drawn with the finer pixels: not the 1x picture with
  // each pixel doubled.
  void paintsAtTheScreensDensity() {
    const window::Preview grapher = previewOf({3.0, 3.0, 3.0});
    QImage sharp;
    paintGraph(sharp, grapher, 2.0);
    QCOMPARE(sharp.size(), QSize(832, 332));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);

    QImage coarse;
    paintGraph(coarse, grapher);
    const QImage blownUp = coarse.scaled(coarse.size() * 2);
    // The line (on the plot's bottom edge, rows 150 to 152 at 1x) and the
    // frame's left edge (column 30): as wide as the 1x ones doubled, and in
    // their place within one device pixel.
    QCOMPARE(rows(blownUp, 100, kGreen), QList<int>({300, 301, 302, 303, 304, 305}));
    QVERIFY(isRunWithin(rows(sharp, 100, kGreen), 6, 299, 306));
    QVERIFY(isRunWithin(columns(sharp, 150, kBlack), 2, 59, 62));

    int finer = 0;  // 2 x 2 blocks of the numbers' area that are not one colour
    for (const GraphLabel& label : graphLabels(grapher)) {
      const QRect box(label.box.topLeft() * 2, label.box.size() * 2);
      QVERIFY2(countInk(sharp, box) > 0, qPrintable(label.text));
      finer += mixedBlocks(sharp, box);
      QCOMPARE(mixedBlocks(blownUp, box), 0);
    }
    QVERIFY(finer > 0);
  }

  // The view paints its picture at the density of the screen it is on
  // (run again with QT_SCALE_FACTOR=2 by the tests).
  void viewShowsThePictureAtTheScreensDensity() {
    const window::Preview grapher = previewOf({1.0, 5.0, 2.0});
    QWidget host;
    GraphWidget view(grapher, kGraphPlace, &host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const qreal ratio = view.devicePixelRatioF();
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") QCOMPARE(ratio, 2.0);
    QImage expected;
    paintGraph(expected, grapher, ratio);
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown, expected);
  }
};

QTEST_MAIN(GraphPainterTest)
#include "graph_painter_test.moc"
