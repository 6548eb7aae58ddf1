// Draws the window icon in the four sizes the program carries and writes them
// as rovenda-<size>.png into the directory given as the first argument.
// Build the target rovenda-make-icons and run it from the repository root:
//   build/bin/rovenda-make-icons resources/icons
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// The picture on a 48 × 48 design grid: a thick green curve falling from the
// upper left to the lower right, a grey ball at the lower left, and a red
// capital F with a small x at the upper right.
void drawIcon(QPainter& p) {
  QPainterPath curve(QPointF(4, 6));
  curve.cubicTo(QPointF(12, 36), QPointF(26, 41), QPointF(45, 42));
  p.setPen(QPen(QColor(0, 160, 0), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(curve);

  QRadialGradient shade(QPointF(9, 35), 9);
  shade.setColorAt(0, QColor(235, 235, 235));
  shade.setColorAt(1, QColor(90, 90, 90));
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(shade);
  p.drawEllipse(QPointF(11, 38), 7.5, 7.5);

  QFont capital("DejaVu Sans");
  capital.setBold(true);
  capital.setPixelSize(22);
  p.setFont(capital);
  p.setPen(QColor(210, 0, 0));
  p.drawText(QRectF(22, 0, 18, 24), Qt::AlignRight | Qt::AlignBottom, "F");
  QFont small = capital;
  small.setPixelSize(13);
  p.setFont(small);
  p.drawText(QRectF(38, 6, 10, 18), Qt::AlignLeft | Qt::AlignBottom, "x");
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

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: rovenda-make-icons DIRECTORY\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  for (int size : {48, 32, 24, 16}) {
    const QString path = dir.filePath(QString("rovenda-%1.png").arg(size));
    if (!iconImage(size).save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
