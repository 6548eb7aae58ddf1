#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formula_host.h"
#include "engine/program.h"

namespace rovenda {

// A formula whose text changes from point to point of a run only where the
// point's number stands, each time alone in brackets: "(7)". It is found
// from the texts made for the points 0 and 1, which differ exactly there;
// the text for point i is the text for 0 with i written in those places.
class PointFormula {
 public:
  // From the texts for points 0 and 1 (Windows-1251, end marker behind).
  // Nothing when they differ anywhere but in a "0" against a "1" standing
  // between "(" and ")", where the point's number is read as a number of
  // its own whatever it is.
  static std::optional<PointFormula> fromSamples(std::string_view atZero, std::string_view atOne);

  // The text for point 0, and the places of the point's number in it.
  std::string_view text() const { return text_; }
  std::span<const int> numberPlaces() const { return numberPlaces_; }

  // Whether the text for point `i` (i >= 0) is within the length limit of
  // a formula text.
  bool fits(std::int32_t i) const { return i <= lastFittingPoint_; }
  // The text for point `i`, into `out`.
  void writeText(std::int32_t i, std::string& out) const;
  // Where a place of the text for point 0 lies in the text for point `i`.
  int place(int placeAtZero, std::int32_t i) const;

 private:
  std::string text_;
  std::vector<int> numberPlaces_;
  std::int32_t lastFittingPoint_ = -1;
};

// The value of `formula` at point `i` (i >= 0) from its program, compiled
// from formula.text() with formula.numberPlaces(): the same as evaluating the text
// for point i, failures placed in that text, a text for i that has grown
// too long included.
double runAtPoint(const Program& program, const PointFormula& formula, FormulaHost& host,
                  std::int32_t i);

// A point formula and its program, compiled once. Where the program stands
// alone, a point's value is the same whenever it is worked out, so values
// are worked out kLanes points at a time, from the point asked for on, and
// that block is kept: a run that asks for its points in order runs the
// program once for every kLanes of them.
class PointProgram {
 public:
  // Compiled for hosts with the settings of `host`, as compile() does.
  PointProgram(PointFormula formula, const FormulaHost& host);

  const PointFormula& formula() const { return formula_; }
  // As runAtPoint().
  double valueAt(FormulaHost& host, std::int32_t i) {
    if (blockKnown_ && inBlock(i)) return blockValues_[static_cast<std::size_t>(i - blockFirst_)];
    return valueOutsideKnownBlock(host, i);
  }

 private:
  bool inBlock(std::int32_t i) const {
    return i >= blockFirst_ && i - blockFirst_ < static_cast<std::int64_t>(kLanes);
  }
  double valueOutsideKnownBlock(FormulaHost& host, std::int32_t i);
  void workOutBlock(std::int32_t first);

  PointFormula formula_;
  Program program_;
  bool standsAlone_;
  // The block's first point; before the first block, a block that ends
  // before point 0, so that no point lies in it.
  std::int64_t blockFirst_ = -static_cast<std::int64_t>(kLanes);
  // Whether blockValues_ hold the block's values; else a point of it fails
  // or is too long, and each point of it is run on its own.
  bool blockKnown_ = false;
  std::array<double, kLanes> blockValues_{};
};

}  // namespace rovenda
