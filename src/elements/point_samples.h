#pragma once

#include <vector>

#include "elements/element.h"

namespace rovenda {

// Asks a text substitution linked to it for its texts at two sample
// points, "0" and "1", and hands both on as one list of two strings. The
// substitution gets each point text on `onPointText` and gives its result
// back at TextPoint. When it gives back anything but two texts, an empty
// value is handed on instead.
class PointSamples : public Element {
 public:
  static constexpr int MakePoint = 0;
  static constexpr int TextPoint = 1;

  void input(int point, const Value& value) override;

  EventLink onPointText;
  EventLink onSamples;

 private:
  void make();

  std::vector<Value> texts_;
};

}  // namespace rovenda
