#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "elements/controls/control.h"
#include "window/graph_scale.h"
#include "window/graph_series.h"
#include "window/preview.h"

namespace rovenda {

using window::GraphSettings;

// A line graph of the values it is given: the n-th value sits at position
// n − 1, the vertical scale follows the smallest and largest value. Adding
// or clearing only records the change and tells the view; the picture is a
// function of the points, painted when it is shown.
//
// Input point 0: drops every point (the value is ignored).
// Input point 1: adds the value read as a number.
class Grapher : public Control {
 public:
  static constexpr int ClearPoint = 0;
  static constexpr int AddPoint = 1;

  Grapher(Control& parent, Rect geometry);

  const GraphSettings& settings() const { return settings_; }

  void clear();
  // A value that is not finite has no place on the scales and is ignored.
  void add(double value);

  std::size_t count() const { return series_.count(); }
  double minValue() const { return series_.minValue(); }
  double maxValue() const { return series_.maxValue(); }
  double firstPosition() const { return series_.firstPosition(); }
  double lastPosition() const { return series_.lastPosition(); }
  std::size_t storageBytes() const { return series_.storageBytes(); }

  // For the current size and points.
  Rect plotRect() const;
  Scale verticalScale() const;
  Scale horizontalScale() const;
  // Grid line numbers, from the low end; empty when the cells are too small.
  std::vector<std::string> horizontalNumbers() const;
  std::vector<std::string> verticalNumbers() const;
  // The points of the line on the current plot, to be joined in order.
  std::vector<PixelPoint> drawnPoints() const { return series_.drawnPoints(plotRect()); }

  // A text about the graph that the view shows on request, as a tooltip;
  // made only when asked for, since it may cost more than the points
  // themselves. "" for none.
  void setToolTip(std::function<std::string()> toolTip) { toolTip_ = std::move(toolTip); }
  std::string toolTip() const { return toolTip_ ? toolTip_() : std::string(); }

  void input(int point, const Value& value) override;

 private:
  GraphSettings settings_;
  GraphSeries series_;
  std::function<std::string()> toolTip_;
};

}  // namespace rovenda
