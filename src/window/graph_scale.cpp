/*
 * Computes the pixel geometry of a line graph: the plot rectangle inside the margins, a value
 * scale per axis, point and grid-line positions, and axis numbers. Placement maps a value into
 * 0..1 with Scale::fraction and scales it by the plot's width or height. The y result is flipped
 * so the low end sits at the bottom, and each result is rounded by roundToPixel. Grid lines split
 * the plot into equal cells, and the same cell size decides whether an axis's numbers fit.
 */
#include "window/graph_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace rovenda {

namespace {

int roundToPixel(double coordinate) {
  // Clamped first: converting a double beyond int's range is undefined.
  constexpr double kLimit = std::numeric_limits<int>::max() / 2;
  // With the default rounding mode, nearbyint rounds halves to even.
  return static_cast<int>(std::nearbyint(std::clamp(coordinate, -kLimit, kLimit)));
}

double cellSize(int length, int divisions) {
  // Zero or negative divisions give a cell size of 0, which puts every line on the starting edge
  // and hides the numbers.
  return divisions > 0 ? static_cast<double>(length) / divisions : 0.0;
}

}  // namespace

double Scale::fraction(double value) const {
  // Halving each term keeps the differences finite even for ±DBL_MAX; it is
  // exact for normal numbers, so the result is that of (value−low)/(high−low).
  const double halfSpan = high * 0.5 - low * 0.5;
  const double halfOffset = value * 0.5 - low * 0.5;
  // Low 10, high 20, value 15: a half span of 5 and a half offset of 2.5 give 0.5. With no span
  // the result is value−low, as on a scale of extent 1.
  return halfSpan == 0.0 ? 2.0 * halfOffset : halfOffset / halfSpan;
}

double Scale::at(double fraction) const { return std::lerp(low, high, fraction); }

Rect plotRect(Size graph, const GraphMargins& margins) {
  // A 200×100 graph with the default margins gives {30, 15, 155, 70}.
  return Rect{margins.left, margins.top, std::max(0, graph.width - margins.left - margins.right),
              std::max(0, graph.height - margins.top - margins.bottom)};
}

Scale verticalScale(std::size_t count, double minValue, double maxValue) {
  if (count == 0) return Scale{0.0, 0.0};
  // Equal values get fraction 0, so they are drawn along the bottom edge.
  if (minValue == maxValue) return Scale{minValue, minValue + 1.0};
  return Scale{minValue, maxValue};
}

Scale horizontalScale(std::size_t count, double firstPosition, double lastPosition) {
  if (count == 0) return Scale{0.0, 0.0};
  return Scale{firstPosition, count < 2 ? firstPosition : lastPosition};
}

int placeX(double position, const Scale& horizontal, const Rect& plot) {
  return roundToPixel(plot.left + horizontal.fraction(position) * plot.width);
}

int placeY(double value, const Scale& vertical, const Rect& plot) {
  // Top 15, height 70, fraction 0.25: 15+70−17.5 = 67.5, which rounds to 68.
  return roundToPixel(plot.top + plot.height - vertical.fraction(value) * plot.height);
}

int gridLineX(const Rect& plot, int index, int divisions) {
  return roundToPixel(plot.left + cellSize(plot.width, divisions) * index);
}

int gridLineY(const Rect& plot, int index, int divisions) {
  return roundToPixel(plot.top + plot.height - cellSize(plot.height, divisions) * index);
}

std::string axisNumberText(double value, int decimals) {
  // Fixed notation of ±DBL_MAX takes 309 digits before the point.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    std::clamp(decimals, 0, 20));
  std::string text(buffer, result.ptr);
  // Zeros are stripped only after a point, so "100" keeps its zeros. A value of -0.001 becomes
  // "-0.00", then "-0", then "0".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::vector<std::string> axisNumbers(const Scale& scale, int divisions) {
  std::vector<std::string> numbers;
  for (int i = 0; i <= divisions; ++i) {
    numbers.push_back(axisNumberText(scale.at(static_cast<double>(i) / divisions)));
  }
  return numbers;
}

bool horizontalNumbersShown(const Rect& plot, int divisions) {
  // Width 155 in 16 divisions gives cells of about 9.7 pixels, so those numbers are hidden.
  return cellSize(plot.width, divisions) > 10.0;
}

bool verticalNumbersShown(const Rect& plot, int divisions) {
  return cellSize(plot.height, divisions) > 12.0;
}

}  // namespace rovenda
