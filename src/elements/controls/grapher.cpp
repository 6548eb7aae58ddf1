#include "elements/controls/grapher.h"

#include <cmath>

namespace rovenda {

Grapher::Grapher(Control& parent, Rect geometry) : Control(&parent, geometry) {}

void Grapher::clear() {
  if (series_.count() == 0) return;
  series_.clear();
  changed();
}

void Grapher::add(double value) {
  if (!std::isfinite(value)) return;
  series_.add(value);
  changed();
}

Rect Grapher::plotRect() const {
  return rovenda::plotRect(Size{geometry().width, geometry().height}, settings_.margins);
}

Scale Grapher::verticalScale() const {
  return rovenda::verticalScale(count(), minValue(), maxValue());
}

Scale Grapher::horizontalScale() const {
  return rovenda::horizontalScale(count(), firstPosition(), lastPosition());
}

std::vector<std::string> Grapher::horizontalNumbers() const {
  if (!horizontalNumbersShown(plotRect(), settings_.gridDivisions)) return {};
  return axisNumbers(horizontalScale(), settings_.gridDivisions);
}

std::vector<std::string> Grapher::verticalNumbers() const {
  if (!verticalNumbersShown(plotRect(), settings_.gridDivisions)) return {};
  return axisNumbers(verticalScale(), settings_.gridDivisions);
}

void Grapher::input(int point, const Value& value) {
  if (point == ClearPoint) clear();
  if (point == AddPoint) add(value.toNumber());
}

}  // namespace rovenda
