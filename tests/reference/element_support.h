#pragma once

#include <functional>
#include <vector>

#include "support/recording_platform.h"
#include "support/reference/element.h"
#include "support/reference/math_parse.h"

namespace rovenda::test {

// Records every value that reaches any of its input points.
class Sink : public Element {
 public:
  void input(int, const Value& value) override { values.push_back(value); }
  std::vector<Value> values;
};

// A data point whose answer a test chooses; records what each read handed over.
class Source : public Element {
 public:
  explicit Source(std::function<Value(const Value&)> answer) : answer_(std::move(answer)) {}
  void dataInto(int, const Value& request, Value& out) override {
    requests.push_back(request);
    out = answer_(request);
  }
  std::vector<Value> requests;

 private:
  std::function<Value(const Value&)> answer_;
};

// The items of a value list, in order.
inline std::vector<Value> itemsOf(const Value& list) {
  std::vector<Value> items;
  for (const Value* v = &list; v != nullptr; v = v->next.get()) items.push_back(*v);
  return items;
}

// A formula element with both events recorded.
struct Harness {
  explicit Harness(MathParse::Settings settings, bool failedLinked = true)
      : element(box, settings) {
    element.computed.connect(computed, 0);
    if (failedLinked) element.failed.connect(failed, 0);
  }
  void calculate(const Value& v = Value{}) { element.calculate(v); }
  void setFormula(const char* text) { element.setFormula(Value::ofString(text)); }

  RecordingMessageBox box;
  MathParse element;
  Sink computed;
  Sink failed;
};

inline MathParse::Settings settingsFor(const char* formula, int argCount = 0,
                                       MathParse::ResultKind kind = MathParse::ResultKind::Real) {
  MathParse::Settings s;
  s.argCount = argCount;
  s.formulaText = formula;
  s.resultKind = kind;
  return s;
}

}  // namespace rovenda::test
