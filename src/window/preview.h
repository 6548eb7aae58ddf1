#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "window/geometry.h"
#include "window/graph_scale.h"
#include "window/graph_series.h"

namespace rovenda::window {

// How the preview's graph looks; colours as colour references.
struct GraphSettings {
  GraphMargins margins;
  ColorRef frameColor = 0x000000;
  int frameWidth = 1;
  ColorRef gridColor = 0xC0C0C0;
  int gridWidth = 1;
  int gridDivisions = 4;
  ColorRef numberColor = 0x000000;
  int numberPixelHeight = 8;
  ColorRef lineColor = 0x00FF00;
  int lineWidth = 3;
};

// The preview's line graph of a size: the n-th value sits at position
// n − 1, the vertical scale follows the smallest and largest value. The
// picture is a function of the points, painted when it is shown.
class Preview {
 public:
  explicit Preview(Size size) : size_(size) {}

  const GraphSettings& settings() const { return settings_; }
  Size size() const { return size_; }

  void clear() { series_.clear(); }
  // Values that are not finite have no place on the scales and are left out.
  void add(std::span<const double> values);

  std::size_t count() const { return series_.count(); }
  double minValue() const { return series_.minValue(); }
  double maxValue() const { return series_.maxValue(); }
  std::size_t storageBytes() const { return series_.storageBytes(); }

  Rect plotRect() const { return rovenda::plotRect(size_, settings_.margins); }
  Scale verticalScale() const;
  Scale horizontalScale() const;
  // Grid line numbers, from the low end; empty when the cells are too small.
  std::vector<std::string> horizontalNumbers() const;
  std::vector<std::string> verticalNumbers() const;
  // The points of the line on the plot, to be joined in order.
  std::vector<PixelPoint> drawnPoints() const { return series_.drawnPoints(plotRect()); }

 private:
  Size size_;
  GraphSettings settings_;
  GraphSeries series_;
};

}  // namespace rovenda::window
