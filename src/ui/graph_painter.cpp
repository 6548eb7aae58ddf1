#include "ui/graph_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui/axis_number_fit.h"
#include "ui/qt_style.h"

namespace rovenda::ui {

namespace {

constexpr int kNumberGap = 2;     // between a number and the plot's edge
constexpr int kLabelPadding = 2;  // a number's box is this much wider than its text

int labelWidth(const QString& text, const QFont& font) {
  return QFontMetrics(font).horizontalAdvance(text) + kLabelPadding;
}

// A number across may take two thirds of a cell: so even the first and the
// last, moved inward by up to half their width, keep clear of their
// neighbours.
int acrossRoom(const Rect& plot, int divisions) {
  return plot.width * 2 / (3 * divisions) - kLabelPadding;
}

// The values at the grid lines 0..divisions, from the low end of the scale.
std::vector<double> gridValues(const Scale& scale, int divisions) {
  std::vector<double> values;
  for (int i = 0; i <= divisions; ++i)
    values.push_back(scale.at(static_cast<double>(i) / divisions));
  return values;
}

QRect plotQRect(const Rect& plot) { return QRect(plot.left, plot.top, plot.width, plot.height); }

void drawFrame(QPainter& p, const Rect& plot, const window::GraphSettings& s) {
  p.setPen(QPen(qtColor(s.frameColor), s.frameWidth));
  p.setBrush(Qt::NoBrush);
  p.drawRect(plotQRect(plot));
}

// Grid lines 1..divisions on each axis; the last ones lie on the right and
// top edges of the frame.
void drawGrid(QPainter& p, const Rect& plot, const window::GraphSettings& s) {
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

void drawNumbers(QPainter& p, const window::Preview& g) {
  p.setPen(qtColor(g.settings().numberColor));
  for (const GraphLabel& label : graphLabels(g)) {
    p.setFont(label.font);
    p.drawText(label.box, Qt::AlignCenter, label.text);
  }
}

}  // namespace

QFont axisNumberFont(int pixelHeight) {
  QFont font(qtFont(Font{}));
  font.setPixelSize(pixelHeight);
  return font;
}

std::vector<GraphLabel> graphLabels(const window::Preview& g) {
  const int divisions = g.settings().gridDivisions;
  const Rect plot = g.plotRect();
  const QFont font = axisNumberFont(g.settings().numberPixelHeight);
  const int height = QFontMetrics(font).height();
  std::vector<GraphLabel> labels;
  if (horizontalNumbersShown(plot, divisions)) {
    const FittedAxisNumbers across = fitAxisNumbers(gridValues(g.horizontalScale(), divisions),
                                                    font, acrossRoom(plot, divisions));
    for (int i = 0; i <= divisions; ++i) {
      const int width = labelWidth(across.texts[i], across.font);
      const int centred = gridLineX(plot, i, divisions) - width / 2;
      const int left = std::max(0, std::min(centred, g.size().width - width));
      labels.push_back({across.texts[i],
                        QRect(left, plot.top + plot.height + kNumberGap, width, height),
                        across.font});
    }
  }
  if (verticalNumbersShown(plot, divisions)) {
    const int right = plot.left - kNumberGap;
    const FittedAxisNumbers up =
        fitAxisNumbers(gridValues(g.verticalScale(), divisions), font, right - kLabelPadding);
    for (int i = 0; i <= divisions; ++i) {
      const int width = labelWidth(up.texts[i], up.font);
      const int y = gridLineY(plot, i, divisions);
      labels.push_back({up.texts[i], QRect(right - width, y - height / 2, width, height), up.font});
    }
  }
  return labels;
}

void drawGraphLine(QPainter& p, const std::vector<PixelPoint>& points,
                   const window::GraphSettings& s) {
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

void paintGraph(QImage& image, const window::Preview& g, qreal ratio) {
  const Size own = g.size();
  const QSize size(std::max(1, own.width), std::max(1, own.height));
  const QSize pixels = (QSizeF(size) * ratio).toSize();
  if (image.size() != pixels || image.format() != QImage::Format_RGB32) {
    image = QImage(pixels, QImage::Format_RGB32);
  }
  image.setDevicePixelRatio(ratio);  // the painter below draws in the graph's pixels
  image.fill(qtColor(Background::ButtonFace));
  QPainter p(&image);
  const Rect plot = g.plotRect();
  drawFrame(p, plot, g.settings());
  drawGrid(p, plot, g.settings());
  drawNumbers(p, g);
  drawGraphLine(p, g.drawnPoints(), g.settings());
}

}  // namespace rovenda::ui
