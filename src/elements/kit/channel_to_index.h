#pragma once

#include "elements/kit/element.h"

namespace rovenda {

// Turns the number of the input point that was called into a value: a call
// on input k fires `onIndex` with the integer k.
class ChannelToIndex : public Element {
 public:
  explicit ChannelToIndex(int channels) : channels_(channels) {}

  void input(int point, const Value& value) override;

  EventLink onIndex;

 private:
  int channels_;
};

}  // namespace rovenda
