#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/reference/element.h"

namespace rovenda::test {

// An element that records every value reaching any of its input points, in
// order, and then runs `reaction` (if set) so a test can act in the middle
// of a chain.
class Recorder : public Element {
 public:
  struct Call {
    int point;
    Value value;
  };

  void input(int point, const Value& value) override {
    calls.push_back({point, value});
    if (reaction) reaction(point, value);
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const Call& call : calls) result.push_back(call.value.toText());
    return result;
  }

  std::vector<Call> calls;
  std::function<void(int point, const Value& value)> reaction;
};

// Sends `value` to input 0 of `element` and returns the string that `event`
// fired in answer; fails the test unless exactly one string was fired.
inline std::string textFiredBy(Element& element, EventLink& event, const Value& value) {
  Recorder sink;
  event.connect(sink, 0);
  element.input(0, value);
  EXPECT_EQ(sink.calls.size(), 1u);
  if (sink.calls.size() != 1u) return "<" + std::to_string(sink.calls.size()) + " values fired>";
  EXPECT_EQ(sink.calls[0].value.type, ValueType::String);
  return sink.calls[0].value.string;
}

}  // namespace rovenda::test
