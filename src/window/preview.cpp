/*
 * Feeds only finite values into the series and derives the graph's scales and grid numbers from
 * the series' count, range and positions on each call, so they always follow the points added so
 * far.
 */
#include "window/preview.h"

#include <algorithm>
#include <cmath>

namespace rovenda::window {

void Preview::add(std::span<const double> values) {
  const auto finite = [](double v) { return std::isfinite(v); };
  // Each pass adds one stretch of finite values and skips the non-finite ones before the next: {1,
  // NaN, 2, 3} adds {1}, then {2, 3}, so 2 sits at position 1. An all non-finite rest gives start
  // = end = its end, which ends the loop.
  while (!values.empty()) {
    const auto start = std::find_if(values.begin(), values.end(), finite);
    const auto end = std::find_if_not(start, values.end(), finite);
    series_.add(std::span<const double>(start, end));
    values = std::span<const double>(end, values.end());
  }
}

Scale Preview::verticalScale() const {
  return rovenda::verticalScale(count(), minValue(), maxValue());
}

Scale Preview::horizontalScale() const {
  return rovenda::horizontalScale(count(), series_.firstPosition(), series_.lastPosition());
}

std::vector<std::string> Preview::horizontalNumbers() const {
  if (!horizontalNumbersShown(plotRect(), settings_.gridDivisions)) return {};
  return axisNumbers(horizontalScale(), settings_.gridDivisions);
}

std::vector<std::string> Preview::verticalNumbers() const {
  if (!verticalNumbersShown(plotRect(), settings_.gridDivisions)) return {};
  return axisNumbers(verticalScale(), settings_.gridDivisions);
}

}  // namespace rovenda::window
