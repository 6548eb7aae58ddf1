#include "elements/point_samples.h"

namespace rovenda {

void PointSamples::input(int point, const Value& value) {
  switch (point) {
    case MakePoint: return make();
    case TextPoint: return texts_.push_back(value);
    default: return;
  }
}

void PointSamples::make() {
  texts_.clear();
  onPointText.fire(Value::ofString("0"));
  onPointText.fire(Value::ofString("1"));
  const bool both = texts_.size() == 2 && texts_[0].type == ValueType::String &&
                    texts_[1].type == ValueType::String;
  onSamples.fire(both ? Value::list(std::move(texts_)) : Value{});
  texts_.clear();
}

}  // namespace rovenda
