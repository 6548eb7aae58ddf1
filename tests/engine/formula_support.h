#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/formula_error.h"
#include "engine/formula_host.h"
#include "engine/token.h"
#include "support/evaluator.h"

namespace rovenda::test {

// What one evaluation gave: a value, or a failure with its kind and the
// index of the token it was placed on.
struct Outcome {
  bool ok = false;
  double value = 0.0;
  ErrorKind kind = ErrorKind::Syntax;
  int offset = -1;
};

inline std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  if (o.ok) return out << "value " << o.value;
  return out << (o.kind == ErrorKind::Syntax ? "Syntax" : "Calculation") << " at " << o.offset;
}

inline std::string withEndMarker(std::string_view text) {
  std::string formula(text);
  formula += kEndMarker;
  return formula;
}

inline Outcome attempt(std::string_view text, FormulaHost& host) {
  Outcome o;
  try {
    o.value = evaluate(withEndMarker(text), host);
    o.ok = true;
  } catch (const FormulaError& e) {
    o.kind = e.kind();
    o.offset = e.offset();
  }
  return o;
}

inline Outcome attempt(std::string_view text, double angleFactor = 1.0) {
  StandaloneHost host(angleFactor);
  return attempt(text, host);
}

constexpr double kDegree = 0.017453292519943295;

}  // namespace rovenda::test
