#pragma once

// Holds a compiled program to the one-pass evaluator: both are run on the
// same text with hosts that record every call, and must give the same value
// (bit for bit) or the same failure (kind and place), after the same calls
// with the same arguments. Shared by the engine tests and the fuzz target.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/formula_error.h"
#include "engine/formula_host.h"
#include "engine/program.h"
#include "support/evaluator.h"

namespace rovenda::differential {

// A host with every kind of argument, whose answers include failures,
// non-finite numbers, foreign exceptions and unknown names. Each call is
// written into `calls` with its arguments.
class RecordingHost : public FormulaHost {
 public:
  RecordingHost(int argCount, int nameArg, double angleFactor)
      : argCount_(argCount), nameArg_(nameArg), angleFactor_(angleFactor) {}

  std::string calls;

  int argCount() const override { return argCount_; }
  int nameArg() const override { return nameArg_; }
  double angleFactor() const override { return angleFactor_; }
  double previousResult() const override {
    const_cast<RecordingHost*>(this)->note("prev");
    return 2.5;
  }
  double readArg(int n) override {
    note("read", n);
    return item(n - 1);
  }
  Table findArray(int n) override {
    note("array", n);
    return n == 1 ? kItems : nullptr;
  }
  double arrayItem(Table, double index) override {
    note("item", index);
    if (!(index >= 0 && index < kCount)) throw FormulaError(ErrorKind::Calculation);
    return item(static_cast<int>(index));
  }
  Table findMatrix(int n) override {
    note("matrix", n);
    return n == 2 ? kItems : nullptr;
  }
  double matrixItem(Table, std::int32_t row, std::int32_t column) override {
    note("cell", row);
    note(",", column);
    const std::int64_t i = std::int64_t{row} * 2 + column;
    if (i < 0 || i >= kCount) throw std::out_of_range("no such cell");
    return item(static_cast<int>(i));
  }
  double callArg(int n, std::span<const double> values) override {
    note("call", n);
    double sum = n;
    for (const double v : values) {
      note(";", v);
      sum += v;
    }
    if (values.size() == 3) throw std::runtime_error("three is too many");
    return sum;
  }
  std::optional<double> resolveName(std::string_view name,
                                    std::span<const double> values) override {
    calls += "name ";
    calls += name;
    for (const double v : values) note(";", v);
    if (name.empty()) return std::nullopt;
    if (name[0] == 'x' || name[0] == 'X') return static_cast<double>(values.size());
    if (name[0] == 'y') return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
  }

 private:
  static constexpr int kCount = 5;
  static constexpr double kItems[kCount] = {0.5, -3.0, 1e300, 7.0,
                                            std::numeric_limits<double>::infinity()};

  static double item(int i) { return i >= 0 && i < kCount ? kItems[i] : 0.0; }
  void note(const char* what, double v = 0.0) {
    calls += what;
    calls += ' ';
    calls += std::to_string(std::bit_cast<std::uint64_t>(v));
    calls += ' ';
  }

  int argCount_;
  int nameArg_;
  double angleFactor_;
};

// One run's outcome and the calls it made, comparable as a whole.
struct Trace {
  bool ok = false;
  std::uint64_t valueBits = 0;
  ErrorKind kind = ErrorKind::Syntax;
  int place = -1;
  int start = -1;  // where the failing operation's text begins
  std::string calls;

  bool operator==(const Trace&) const = default;
};

struct Settings {
  int argCount = 4;
  int nameArg = 4;
  double angleFactor = 1.0;
};

template <class Evaluation>
Trace traced(const Settings& s, Evaluation evaluation) {
  RecordingHost host(s.argCount, s.nameArg, s.angleFactor);
  Trace t;
  try {
    t.valueBits = std::bit_cast<std::uint64_t>(evaluation(host));
    t.ok = true;
  } catch (const FormulaError& e) {
    t.kind = e.kind();
    t.place = e.offset();
    t.start = e.start();
  }
  t.calls = std::move(host.calls);
  return t;
}

// `formula` with its end marker, evaluated in one pass.
inline Trace onePass(std::string_view formula, const Settings& s) {
  return traced(s, [&](FormulaHost& host) { return evaluate(formula, host); });
}

// The same, compiled first.
inline Trace compiled(std::string_view formula, const Settings& s) {
  return traced(s, [&](FormulaHost& host) { return run(compile(formula, host), host); });
}

}  // namespace rovenda::differential
