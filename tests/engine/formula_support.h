#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "engine/formula_error.h"
#include "engine/formula_host.h"
#include "engine/point_formula.h"
#include "engine/program.h"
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
  int start = -1;
};

inline std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  if (o.ok) return out << "value " << o.value;
  return out << (o.kind == ErrorKind::Syntax ? "Syntax" : "Calculation") << " at " << o.offset;
}

// The ways a text is evaluated: in one pass, the reference; compiled and
// run, as the formula element does; and as a run's point, as the table run
// does, where a program that asks its host for nothing runs in lanes.
enum class Path { OnePass, Compiled, AtPoint };
constexpr Path kPaths[] = {Path::OnePass, Path::Compiled, Path::AtPoint};

inline const char* nameOf(Path path) {
  constexpr const char* names[] = {"OnePass", "Compiled", "AtPoint"};
  return names[static_cast<int>(path)];
}
inline void PrintTo(Path path, std::ostream* out) { *out << nameOf(path); }
inline std::string pathName(const testing::TestParamInfo<Path>& info) { return nameOf(info.param); }

inline std::string withEndMarker(std::string_view text) {
  std::string formula(text);
  formula += kEndMarker;
  return formula;
}

inline double valueBy(Path path, const std::string& formula, FormulaHost& host) {
  switch (path) {
    case Path::Compiled: return run(compile(formula, host), host);
    case Path::AtPoint: {
      PointProgram program(*PointFormula::fromSamples(formula, formula), host);
      return program.valueAt(host, 0);
    }
    case Path::OnePass: break;
  }
  return evaluate(formula, host);
}

inline Outcome attempt(std::string_view text, FormulaHost& host, Path path = Path::OnePass) {
  Outcome o;
  try {
    o.value = valueBy(path, withEndMarker(text), host);
    o.ok = true;
  } catch (const FormulaError& e) {
    o.kind = e.kind();
    o.offset = e.offset();
    o.start = e.start();
  }
  return o;
}

inline Outcome attempt(std::string_view text, double angleFactor = 1.0, Path path = Path::OnePass) {
  StandaloneHost host(angleFactor);
  return attempt(text, host, path);
}

// Hand-worked cases, run once on each path: attempt() here evaluates on the
// test's own path.
class OnEachPath : public testing::TestWithParam<Path> {
 protected:
  Outcome attempt(std::string_view text, double angleFactor = 1.0) const {
    return test::attempt(text, angleFactor, GetParam());
  }
  Outcome attempt(std::string_view text, FormulaHost& host) const {
    return test::attempt(text, host, GetParam());
  }
};

constexpr double kDegree = 0.017453292519943295;

}  // namespace rovenda::test
