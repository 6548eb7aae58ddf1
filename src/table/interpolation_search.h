#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "table/reader_design.h"

namespace rovenda::table {

// A table over the 2^P codes of an input: each code's number, and the exact
// value it was rounded from, scaled as the codes are (times 2^frac).
struct SampledTable {
  int inBits = 8;
  int outBits = 8;
  bool outSigned = false;
  std::vector<std::int64_t> numbers;
  std::vector<double> exact;

  std::int64_t lowest() const { return outSigned ? -(std::int64_t{1} << (outBits - 1)) : 0; }
  std::int64_t highest() const {
    return (std::int64_t{1} << (outSigned ? outBits - 1 : outBits)) - 1;
  }
  // The value a reader aims at: the exact one, limited to the codes' range.
  double target(std::uint32_t i) const;
};

// A reader's errors in LSB against the exact values (limited to the codes'
// range) over every input code, and whether every output is a code.
struct ReaderErrors {
  double max = 0.0, rms = 0.0, mean = 0.0;
  bool inRange = true;
};
ReaderErrors readerErrors(const ReaderDesign& design, const SampledTable& table);

// The stored part of the table itself, folded as given.
ReaderDesign directDesign(const SampledTable& table, Fold fold);

// What an interpolated reader is to be: its order (1 linear, 2 quadratic),
// its fold (none: any that the table's codes hold), and its segments
// (none: as few bits as meet the bound) or a bound on the error in LSB, or both.
struct DesignGoal {
  int order = 1;
  std::optional<Fold> fold;
  std::optional<std::uint32_t> segments;
  std::optional<double> maxError;
};

// The interpolated reader with the fewest table bits that meets the goal's
// bound on every input code; with given segments and no bound, the one of
// the least error. None when no design meets the bound.
std::optional<ReaderDesign> findDesign(const SampledTable& table, const DesignGoal& goal);

}  // namespace rovenda::table
