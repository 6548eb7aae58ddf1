#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/formula_error.h"
#include "engine/program.h"
#include "support/reference/element.h"
#include "window/services.h"

namespace rovenda {

// The formula element: holds one formula text, evaluates it on every call of
// its Calculate point and reports the value on `computed`, or the failure on
// `failed` (or, when `failed` is not linked, in the "String-Debug" message box).
// Arguments "%1".."%n" come from the argument points, or, where a point gives
// nothing, from the items of the value Calculate was called with.
class MathParse : public Element {
 public:
  enum class ResultKind : std::uint8_t { Integer = 0, Real = 1 };
  enum class AngleUnit : std::uint8_t { Radians, Degrees };
  struct Settings {  // applied in this order by the constructor
    int argCount = 0;
    std::string formulaText;  // UTF-8
    ResultKind resultKind = ResultKind::Real;
    double defaultValue = 0.0;
    AngleUnit angleUnit = AngleUnit::Radians;
    int nameArg = 0;
  };
  static constexpr int CalculatePoint = 0;  // input points
  static constexpr int SetFormulaPoint = 1;

  MathParse(MessageBox& messageBox, const Settings& settings);

  void input(int point, const Value& value) override;
  // Runs one calculation; `value` (one value or a list) feeds the arguments
  // whose points give no value of their own.
  void calculate(const Value& value);
  // A string value becomes the formula text; any other value is ignored.
  // A text is compiled when it is first calculated, and its program kept
  // until the text changes.
  void setFormula(const Value& value);

  // Argument point n, 1 to argCount.
  DataLink& argument(int n);
  // A real value, or for ResultKind Integer the low 32 bits of the result
  // rounded to the nearest 64-bit integer (ties to even).
  EventLink computed;
  // The ErrorKind as an integer: 0 Syntax, 1 Calculation.
  EventLink failed;

  // The last successful result, or the default value.
  double result() const { return result_; }
  // -1 after a success, 0 Syntax, 1 Calculation after a failure.
  int errorKind() const { return errorKind_; }
  // "line:column" of the last failure; empty after a success.
  std::string failurePlace() const { return failurePlace_; }
  // The index of the last failure's place within the formula text.
  int failureOffset() const { return failureOffset_; }

 private:
  class Pass;

  // Resets the per-calculation state as every calculation begins.
  void beginCalculation();
  double evaluateText(FormulaHost& host);
  void finish(double value);
  void succeed(double value);
  void fail(ErrorKind kind, int offset);
  void replaceText(std::string& text);

  MessageBox& messageBox_;
  int argCount_;
  std::string formulaText_;         // Windows-1251, with the end marker behind it
  std::string arrivingText_;        // a new text, converted, before it replaces the formula text
  std::optional<Program> program_;  // of formulaText_, once it was calculated
  std::string waitingText_;         // set during a calculation, for after it
  bool textWaiting_ = false;
  int runningPasses_ = 0;
  ResultKind resultKind_;
  double defaultValue_;
  double result_;
  double angleFactor_;
  int nameArg_;
  int errorKind_ = -1;
  std::string failurePlace_;
  int failureOffset_ = -1;
  std::vector<double> argValues_;
  // Argument i was read in calculation argReadIn_[i]; calculations are
  // numbered from 1 and 64 bits never run out.
  std::uint64_t calculation_ = 0;
  std::vector<std::uint64_t> argReadIn_;
  std::vector<DataLink> arguments_;
  Value sent_;  // what Computed carries, made anew in place each time
};

}  // namespace rovenda
