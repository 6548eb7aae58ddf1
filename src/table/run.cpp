#include "table/run.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/cp1251.h"
#include "engine/formula_host.h"
#include "engine/point_formula.h"
#include "engine/program.h"
#include "engine/token.h"
#include "table/codes.h"
#include "table/substitution.h"

namespace rovenda::table {
namespace {

// The formula's host in a run: no arguments, radians, and "%0" the value
// before, noting whether it was read.
class RunHost : public StandaloneHost {
 public:
  explicit RunHost(double previous) : previous(previous) {}
  double previousResult() const override {
    read = true;
    return previous;
  }
  double previous;
  mutable bool read = false;
};

// The engine's text for a UTF-8 text: Windows-1251 with the end marker.
std::string engineText(std::string_view utf8) {
  std::string text = utf8ToCp1251(utf8);
  text += kEndMarker;
  return text;
}

std::string decimal(std::int32_t i) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
  return std::string(digits, end);
}

// The values of a run's points. Where the texts for points 0 and 1 differ
// only in the point's number, alone in brackets, the formula is compiled
// once with the number as a slot; otherwise each point's text is made and
// compiled.
class PointValues {
 public:
  PointValues(const Fields& fields, const FormulaHost& host) : fields_(fields) {
    std::optional<PointFormula> formula = PointFormula::fromSamples(
        engineText(pointText(fields, "0")), engineText(pointText(fields, "1")));
    if (formula) program_.emplace(std::move(*formula), host);
  }

  // The value at point i, or FormulaError.
  double at(std::int32_t i, FormulaHost& host) {
    if (program_) return program_->valueAt(host, i);
    const std::string text = engineText(pointText(fields_, decimal(i)));
    return run(compile(text, host), host);
  }

 private:
  const Fields& fields_;
  std::optional<PointProgram> program_;
};

}  // namespace

std::optional<FormulaFailure> TableRunner::run(const Fields& fields, TableSink& sink) {
  const std::int32_t count = leadingInteger(fields.count);
  if (count <= 0) return std::nullopt;
  RunHost host(previous_);
  const CodeRange range(codeShapeOf(fields));
  std::vector<double> values(std::min<std::size_t>(BlockSize, static_cast<std::size_t>(count)));
  std::vector<std::uint32_t> codes(values.size());
  std::optional<PointValues> points;
  std::int32_t i = 0;
  std::size_t made = 0;
  std::optional<FormulaFailure> failure;
  try {
    points.emplace(fields, host);
    for (; i < count; ++i) {
      const double value = points->at(i, host);
      host.previous = value;
      values[made] = value;
      codes[made] = range.codeOf(value);
      if (++made == values.size()) {
        sink.take(values, codes);
        made = 0;
        if (sink.hasEnough()) break;
      }
    }
  } catch (const FormulaError& error) {
    failure = FormulaFailure{i, error.kind(), error.offset(), error.start()};
    host.previous = 0.0;
  }
  if (made > 0) sink.take(std::span(values).first(made), std::span(codes).first(made));
  previous_ = host.previous;
  readPrevious_ = host.read;
  return failure;
}

}  // namespace rovenda::table
