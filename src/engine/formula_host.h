#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace rovenda {

// What the evaluator takes from the element that owns a formula: settings,
// the previous result and the values of argument references and unknown
// names. An operation that cannot give a value throws FormulaError (without
// a place); numbers it gives are finite.
class FormulaHost {
 public:
  // An array or matrix that an argument offers; null when it offers none.
  using Table = const void*;

  virtual ~FormulaHost() = default;

  virtual int argCount() const = 0;
  // 0, or the argument point that resolves unknown names.
  virtual int nameArg() const = 0;
  // 1 for radians, pi/180 for degrees.
  virtual double angleFactor() const = 0;
  // The value of "%0".
  virtual double previousResult() const = 0;

  // The value of a plain "%n".
  virtual double readArg(int n) = 0;
  // "%n[i]": first the array that argument n offers, then its item.
  virtual Table findArray(int n) = 0;
  virtual double arrayItem(Table array, double index) = 0;
  // "%n[i, j]": likewise with a matrix.
  virtual Table findMatrix(int n) = 0;
  virtual double matrixItem(Table matrix, std::int32_t row, std::int32_t column) = 0;
  // "%n(a, b, ...)".
  virtual double callArg(int n, std::span<const double> values) = 0;
  // An unknown name, optionally called with values; nothing when it stays unknown.
  virtual std::optional<double> resolveName(std::string_view nameAsWritten,
                                            std::span<const double> values) = 0;
};

// A host without argument points, for formulas that stand on their own.
// The evaluator never asks it for an argument (every "%n" above 0 and every
// unknown name is a syntax failure before that).
class StandaloneHost : public FormulaHost {
 public:
  explicit StandaloneHost(double angleFactor = 1.0, double previousResult = 0.0)
      : angleFactor_(angleFactor), previousResult_(previousResult) {}

  int argCount() const override { return 0; }
  int nameArg() const override { return 0; }
  double angleFactor() const override { return angleFactor_; }
  double previousResult() const override { return previousResult_; }
  double readArg(int n) override;
  Table findArray(int n) override;
  double arrayItem(Table array, double index) override;
  Table findMatrix(int n) override;
  double matrixItem(Table matrix, std::int32_t row, std::int32_t column) override;
  double callArg(int n, std::span<const double> values) override;
  std::optional<double> resolveName(std::string_view nameAsWritten,
                                    std::span<const double> values) override;

 private:
  double angleFactor_;
  double previousResult_;
};

}  // namespace rovenda
