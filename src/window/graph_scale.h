#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "window/geometry.h"

namespace rovenda {

// The geometry of a line graph, as plain functions of its size and its
// points, so that painting only has to draw what these compute.

struct GraphMargins {
  int left = 30, top = 15, right = 15, bottom = 15;
};

// The range shown along one axis. A scale without extent (low == high) spans
// 1 when points are placed on it, so a lone point sits at its low edge.
struct Scale {
  double low = 0.0;
  double high = 0.0;

  // Where `value` lies: 0 at low, 1 at high. Never overflows, however far
  // apart low and high are.
  double fraction(double value) const;
  // The value at `fraction` of the way from low to high.
  double at(double fraction) const;

  bool operator==(const Scale&) const = default;
};

struct PixelPoint {
  int x = 0, y = 0;

  bool operator==(const PixelPoint&) const = default;
};

// The plot area inside a graph of the given size; never negative in size.
Rect plotRect(Size graph, const GraphMargins& margins);

// From the smallest to the largest value; all equal: from that value up by 1;
// no points: 0..0.
Scale verticalScale(std::size_t count, double minValue, double maxValue);
// From the first position to the last; no points: 0..0 (fewer than two points
// give a scale without extent, whose numbers all read the first position).
Scale horizontalScale(std::size_t count, double firstPosition, double lastPosition);

// A point's pixel column and row on the plot, rounded to the nearest pixel
// (halves to even). Row 0 is the top, so the low end of the scale is the
// bottom edge.
int placeX(double position, const Scale& horizontal, const Rect& plot);
int placeY(double value, const Scale& vertical, const Rect& plot);

// Grid line `index` of `divisions`: 0 lies on the left (bottom) edge of the
// plot, `divisions` on the right (top) edge.
int gridLineX(const Rect& plot, int index, int divisions);
int gridLineY(const Rect& plot, int index, int divisions);

// Rounded to two decimals (or `decimals`, at most 20) in plain notation with a
// point: no exponent, no trailing zeros, "-" when negative, "0" for zero
// ("63.75", "-0.5", "255").
std::string axisNumberText(double value, int decimals = 2);
// The numbers at the grid lines 0..divisions, from the low end of the scale.
std::vector<std::string> axisNumbers(const Scale& scale, int divisions);

// An axis's numbers are left out when its cells are too small for them:
// 10 pixels wide or less, 12 pixels high or less.
bool horizontalNumbersShown(const Rect& plot, int divisions);
bool verticalNumbersShown(const Rect& plot, int divisions);

}  // namespace rovenda
