#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "window/preview.h"

class QPainter;

namespace rovenda::ui {

// An axis number, the box it is written in and its face.
struct GraphLabel {
  QString text;
  QRect box;
  QFont font;
};

// The font of the axis numbers: the labels' face, `pixelHeight` pixels high.
QFont axisNumberFont(int pixelHeight);

// Where the axis numbers go and how they read: under the bottom edge, centred
// on each vertical grid line but moved inward to stay inside the graph; left
// of the plot at each horizontal grid line, right-aligned. The graph's place
// and margins are fixed, so the numbers of an axis are written in one form,
// with as many digits as tell neighbours apart, and condensed together until
// they fit (fitAxisNumbers): every one is drawn whole, with its sign and its
// leading digits.
std::vector<GraphLabel> graphLabels(const window::Preview& preview);

// Joins the points in order with the graph's line pen (no antialiasing).
// Repeats of one pixel are dropped, so a line through every point and one
// through fewer points covering the same pixels draw the same picture.
void drawGraphLine(QPainter& painter, const std::vector<PixelPoint>& points,
                   const window::GraphSettings& settings);

// The whole picture of the graph on the button face, in an image of the
// graph's size (at least
// 1 × 1) times `ratio`, the screen's device pixels per pixel: background,
// frame, grid, axis numbers and the line, all drawn at that resolution (lines
// and text scaled with it, not a small picture blown up).
void paintGraph(QImage& image, const window::Preview& preview, qreal ratio = 1.0);

}  // namespace rovenda::ui
