// Draws the window icon and writes it as rovenda-<size>.png in the sizes a
// desktop looks for, and as rovenda.svg, the same picture as a scalable
// drawing, into the directory given as the first argument.
// Build the target rovenda-make-icons and run it from the repository root:
//   build/bin/rovenda-make-icons resources/icons
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// The picture on a 48 × 48 design grid: a thick green curve falling from the
// upper left to the lower right, a grey ball at the lower left, and a red
// capital F with a small x at the upper right. Both drawings below are made
// from these figures.
const QPointF CurveStart(4, 6), CurveControl1(12, 36), CurveControl2(26, 41), CurveEnd(45, 42);
const QColor CurveColor(0, 160, 0);
constexpr double CurveWidth = 5;
const QPointF BallCentre(11, 38), ShadeCentre(9, 35);
constexpr double BallRadius = 7.5, ShadeRadius = 9;
const QColor BallLight(235, 235, 235), BallDark(90, 90, 90), BallRim(70, 70, 70);
const QColor LetterColor(210, 0, 0);
const char* const LetterFamily = "DejaVu Sans";

// A letter set right or left in its box and sitting on the box's bottom, as
// the painter sets it: its baseline is the box's bottom less the descent.
struct Letter {
  const char* text;
  int pixelSize;
  QRectF box;
  bool alignRight;

  QFont font() const {
    QFont f(LetterFamily);
    f.setBold(true);
    f.setPixelSize(pixelSize);
    return f;
  }
  QPointF baselineStart() const {
    const QFontMetricsF metrics(font());
    const double x = alignRight ? box.right() - metrics.horizontalAdvance(text) : box.left();
    return {x, box.bottom() - metrics.descent()};
  }
};
const Letter Letters[] = {{"F", 22, QRectF(22, 0, 18, 24), true}, {"x", 13, QRectF(38, 6, 10, 18), false}};

void drawIcon(QPainter& p) {
  QPainterPath curve(CurveStart);
  curve.cubicTo(CurveControl1, CurveControl2, CurveEnd);
  p.setPen(QPen(CurveColor, CurveWidth, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(curve);

  QRadialGradient shade(ShadeCentre, ShadeRadius);
  shade.setColorAt(0, BallLight);
  shade.setColorAt(1, BallDark);
  p.setPen(QPen(BallRim, 1));
  p.setBrush(shade);
  p.drawEllipse(BallCentre, BallRadius, BallRadius);

  p.setPen(LetterColor);
  for (const Letter& letter : Letters) {
    p.setFont(letter.font());
    p.drawText(letter.baselineStart(), letter.text);
  }
}

QImage iconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(size / 48.0, size / 48.0);
  drawIcon(p);
  return image;
}

QString point(QPointF p) { return QString("%1,%2").arg(p.x()).arg(p.y()); }

// The same picture as SVG, for desktops that scale it themselves.
QString iconSvg() {
  QString svg;
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n";
  svg += QString("  <defs><radialGradient id=\"shade\" gradientUnits=\"userSpaceOnUse\" cx=\"%1\" cy=\"%2\" "
                 "r=\"%3\"><stop offset=\"0\" stop-color=\"%4\"/><stop offset=\"1\" stop-color=\"%5\"/>"
                 "</radialGradient></defs>\n")
             .arg(ShadeCentre.x())
             .arg(ShadeCentre.y())
             .arg(ShadeRadius)
             .arg(BallLight.name(), BallDark.name());
  svg += QString("  <path d=\"M %1 C %2 %3 %4\" fill=\"none\" stroke=\"%5\" stroke-width=\"%6\" "
                 "stroke-linecap=\"round\"/>\n")
             .arg(point(CurveStart), point(CurveControl1), point(CurveControl2), point(CurveEnd),
                  CurveColor.name())
             .arg(CurveWidth);
  svg += QString("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#shade)\" stroke=\"%4\" stroke-width=\"1\"/>\n")
             .arg(BallCentre.x())
             .arg(BallCentre.y())
             .arg(BallRadius)
             .arg(BallRim.name());
  for (const Letter& letter : Letters) {
    const QPointF at = letter.baselineStart();
    svg += QString("  <text x=\"%1\" y=\"%2\" font-family=\"%3\" font-weight=\"bold\" font-size=\"%4\" "
                   "fill=\"%5\">%6</text>\n")
               .arg(at.x(), 0, 'f', 2)
               .arg(at.y(), 0, 'f', 2)
               .arg(LetterFamily)
               .arg(letter.pixelSize)
               .arg(LetterColor.name(), letter.text);
  }
  svg += "</svg>\n";
  return svg;
}

bool writeSvg(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(iconSvg().toUtf8()) > 0 &&
         file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: rovenda-make-icons DIRECTORY\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  for (int size : {256, 128, 64, 48, 32, 24, 16}) {
    const QString path = dir.filePath(QString("rovenda-%1.png").arg(size));
    if (!iconImage(size).save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  const QString svgPath = dir.filePath("rovenda.svg");
  if (!writeSvg(svgPath)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(svgPath));
    return 1;
  }
  return 0;
}
