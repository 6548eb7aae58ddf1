#include "ui/graph_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui/qt_style.h"

namespace rovenda::ui {

namespace {

constexpr int kNumberGap = 2;  // between a number and the plot's edge

QRect plotQRect(const Rect& plot) { return QRect(plot.left, plot.top, plot.width, plot.height); }

void drawFrame(QPainter& p, const Rect& plot, const GraphSettings& s) {
  p.setPen(QPen(qtColor(s.frameColor), s.frameWidth));
  p.setBrush(Qt::NoBrush);
  p.drawRect(plotQRect(plot));
}

// Grid lines 1..divisions on each axis; the last ones lie on the right and
// top edges of the frame.
void drawGrid(QPainter& p, const Rect& plot, const GraphSettings& s) {
  p.setPen(QPen(qtColor(s.gridColor), s.gridWidth));
  const int left = plot.left, right = plot.left + plot.width;
  const int top = plot.top, bottom = plot.top + plot.height;
  for (int i = 1; i <= s.gridDivisions; ++i) {
    const int x = gridLineX(plot, i, s.gridDivisions);
    const int y = gridLineY(plot, i, s.gridDivisions);
    p.drawLine(x, top, x, bottom);
    p.drawLine(left, y, right, y);
  }
}

void drawNumbers(QPainter& p, const Grapher& g) {
  p.setFont(axisNumberFont(g.settings().numberPixelHeight));
  p.setPen(qtColor(g.settings().numberColor));
  for (const GraphLabel& label : graphLabels(g)) {
    p.drawText(label.box, Qt::AlignCenter, label.text);
  }
}

}  // namespace

QFont axisNumberFont(int pixelHeight) {
  QFont font(qtFont(Font{}));
  font.setPixelSize(pixelHeight);
  return font;
}

std::vector<GraphLabel> graphLabels(const Grapher& g) {
  const GraphSettings& s = g.settings();
  const Rect plot = g.plotRect();
  const QFontMetrics metrics(axisNumberFont(s.numberPixelHeight));
  const int height = metrics.height();
  std::vector<GraphLabel> labels;
  const std::vector<std::string> across = g.horizontalNumbers();
  for (int i = 0; i < static_cast<int>(across.size()); ++i) {
    const QString text = QString::fromStdString(across[i]);
    const int width = metrics.horizontalAdvance(text) + 2;
    const int x = gridLineX(plot, i, s.gridDivisions);
    labels.push_back({text, QRect(x - width / 2, plot.top + plot.height + kNumberGap, width, height)});
  }
  const std::vector<std::string> up = g.verticalNumbers();
  for (int i = 0; i < static_cast<int>(up.size()); ++i) {
    const QString text = QString::fromStdString(up[i]);
    const int width = metrics.horizontalAdvance(text) + 2;
    const int y = gridLineY(plot, i, s.gridDivisions);
    labels.push_back({text, QRect(plot.left - kNumberGap - width, y - height / 2, width, height)});
  }
  return labels;
}

void drawGraphLine(QPainter& p, const std::vector<PixelPoint>& points, const GraphSettings& s) {
  QPolygon line;
  line.reserve(static_cast<int>(points.size()));
  for (const PixelPoint& point : points) {
    const QPoint at(point.x, point.y);
    if (line.isEmpty() || line.last() != at) line.append(at);
  }
  if (line.size() < 2) return;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(qtColor(s.lineColor), s.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  p.drawPolyline(line);
}

void paintGraph(QImage& image, const Grapher& g, qreal ratio) {
  const Rect own = g.geometry();
  const QSize size(std::max(1, own.width), std::max(1, own.height));
  const QSize pixels = (QSizeF(size) * ratio).toSize();
  if (image.size() != pixels || image.format() != QImage::Format_RGB32) {
    image = QImage(pixels, QImage::Format_RGB32);
  }
  image.setDevicePixelRatio(ratio);  // the painter below draws in the graph's pixels
  image.fill(qtColor(g.background()));
  QPainter p(&image);
  const Rect plot = g.plotRect();
  drawFrame(p, plot, g.settings());
  drawGrid(p, plot, g.settings());
  drawNumbers(p, g);
  drawGraphLine(p, g.drawnPoints(), g.settings());
}

}  // namespace rovenda::ui
