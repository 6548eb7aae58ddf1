// libFuzzer target: evaluates arbitrary bytes as a formula with a host that
// offers plain, array, matrix, called and named arguments, and checks what
// must always hold: a value is finite, a failure lies inside the text. The
// same bytes also go through the argument-text reader and the UTF-8 edge.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/cp1251.h"
#include "engine/evaluator.h"
#include "engine/formula_error.h"
#include "engine/formula_host.h"
#include "engine/literal.h"
#include "engine/token.h"

namespace {

using rovenda::ErrorKind;
using rovenda::FormulaError;

constexpr double kItems[] = {0.5, -3.0, 1e300, 7.0};
constexpr int kItemCount = 4;

class FuzzHost : public rovenda::FormulaHost {
 public:
  explicit FuzzHost(double angleFactor) : angleFactor_(angleFactor) {}

  int argCount() const override { return 4; }
  int nameArg() const override { return 4; }
  double angleFactor() const override { return angleFactor_; }
  double previousResult() const override { return 2.5; }
  double readArg(int n) override { return kItems[n - 1]; }
  Table findArray(int n) override { return n == 1 ? kItems : nullptr; }
  double arrayItem(Table array, double index) override {
    if (!(index >= 0 && index < kItemCount)) throw FormulaError(ErrorKind::Calculation);
    return static_cast<const double*>(array)[static_cast<int>(index)];
  }
  Table findMatrix(int n) override { return n == 2 ? kItems : nullptr; }
  double matrixItem(Table matrix, std::int32_t row, std::int32_t column) override {
    const std::int64_t i = std::int64_t{row} * 2 + column;
    if (i < 0 || i >= kItemCount) throw FormulaError(ErrorKind::Calculation);
    return static_cast<const double*>(matrix)[i];
  }
  double callArg(int n, std::span<const double> values) override {
    double sum = n;
    for (const double v : values) sum += v;
    return sum;
  }
  std::optional<double> resolveName(std::string_view name, std::span<const double> values) override {
    if (name.empty() || (name[0] != 'x' && name[0] != 'X')) return std::nullopt;
    return static_cast<double>(values.size());
  }

 private:
  double angleFactor_;
};

void evaluateChecked(const std::string& text, double angleFactor) {
  std::string formula = text;
  formula += rovenda::kEndMarker;
  FuzzHost host(angleFactor);
  try {
    const double v = rovenda::evaluate(formula, host);
    if (!std::isfinite(v)) std::abort();
  } catch (const FormulaError& e) {
    if (e.offset() < 0 || e.offset() >= static_cast<int>(formula.size())) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  evaluateChecked(text, (size & 1) != 0 ? 0.017453292519943295 : 1.0);
  evaluateChecked(rovenda::utf8ToCp1251(text), 1.0);
  if (rovenda::utf8ToCp1251(rovenda::cp1251ToUtf8(text)).size() != text.size()) std::abort();
  static_cast<void>(rovenda::argumentTextToReal(text));
  return 0;
}
