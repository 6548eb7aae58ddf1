#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/formula_error.h"
#include "table/fields.h"

namespace rovenda::table {

// Where a run's formula failed: the value's number, the kind, and the place
// in the text the engine evaluated for that value (Windows-1251 bytes, X and
// K inserted).
struct FormulaFailure {
  std::int32_t point;
  ErrorKind kind;
  int offset;
  // Where the failing operation's text begins in the engine's text, at or
  // before `offset`; FormulaError::Unplaced when the failure tells none.
  int start = FormulaError::Unplaced;

  bool operator==(const FormulaFailure&) const = default;
};

// Takes a run's values and their codes as they are made, a block of
// consecutive values at a time, in order.
class TableSink {
 public:
  virtual ~TableSink() = default;
  virtual void take(std::span<const double> values, std::span<const std::uint32_t> codes) = 0;
  // Whether the sink needs no more values: the run then ends after the block
  // it has just taken, without a failure.
  virtual bool hasEnough() const { return false; }
};

// Runs of the formula over the fields: the number of values is the count
// text's leading integer; point i evaluates the formula with X and K written
// in (pointText() with i in decimal), compiled once for the whole run where
// only the point's number changes from point to point. Each value is coded
// by the range the fields choose. The first failure ends a run, and so does
// a sink that has enough.
//
// "%0" is the previous value: at a run's first point the last value of the
// run before, or 0 when there was none or it ended in a failure.
class TableRunner {
 public:
  // Values go to `sink` in blocks of this many (fewer at the end).
  static constexpr std::size_t BlockSize = 4096;

  // `previous`: "%0" at the first run's first point.
  explicit TableRunner(double previous = 0.0) : previous_(previous) {}

  std::optional<FormulaFailure> run(const Fields& fields, TableSink& sink);

  // "%0" at the next run's first point.
  double previous() const { return previous_; }
  // Whether the last run read "%0": only then did the run before it matter.
  bool readPrevious() const { return readPrevious_; }

 private:
  double previous_;
  bool readPrevious_ = false;
};

}  // namespace rovenda::table
