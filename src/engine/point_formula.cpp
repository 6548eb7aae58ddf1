/*
 * Turns the texts for points 0 and 1 into one template text plus the places where the point's
 * number stands. From these it writes the text for any point, checks its length, and moves failure
 * places from point 0's text into point i's. PointProgram compiles the template once, with those
 * places as slots. valueAt serves points from a cached block of kLanes values, refills the block
 * from the asked point when the program stands alone, and otherwise runs the program at that
 * single point through runAtPoint.
 */
#include "engine/point_formula.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/formula_error.h"
#include "engine/token.h"

namespace rovenda {
namespace {

// Counts the decimal digits of a non-negative i: 0 to 9 give 1, 123 gives 3.
std::size_t digitCount(std::int32_t i) {
  std::size_t count = 1;
  for (; i >= 10; i /= 10) ++count;
  return count;
}

// The last point whose text, the number written in `places` places of a
// text of `length` for point 0 (end marker included), stays within the
// limit; -1 when not even point 0's does. Texts grow with the digits of the
// point, so the answer is the largest number of some count of digits.
std::int32_t lastFittingPoint(std::size_t length, std::size_t places) {
  // Point 0 writes one digit in each place, so a point of d digits adds places*(d-1) characters.
  // With 2 places, 3-digit points need length+4. The 10-digit case is capped at INT32_MAX, and
  // with no places every point fits once point 0 does.
  constexpr std::size_t limit = static_cast<std::size_t>(kMaxFormulaLength) + 1;
  std::int32_t last = -1;
  std::int64_t largest = 9;  // the largest number of `digits` digits
  for (std::size_t digits = 1; digits <= 10; ++digits, largest = largest * 10 + 9) {
    if (length + places * (digits - 1) > limit) break;
    last = static_cast<std::int32_t>(std::min<std::int64_t>(largest, INT32_MAX));
  }
  return last;
}

}  // namespace

std::optional<PointFormula> PointFormula::fromSamples(std::string_view atZero,
                                                      std::string_view atOne) {
  // Places are found by comparing position by position, so both texts must have the same length.
  if (atZero.size() != atOne.size()) return std::nullopt;
  PointFormula formula;
  formula.text_ = atZero;
  for (std::size_t i = 0; i < atZero.size(); ++i) {
    if (atZero[i] == atOne[i]) continue;
    const bool alone =
        i > 0 && i + 1 < atZero.size() && atZero[i - 1] == '(' && atZero[i + 1] == ')';
    if (!alone || atZero[i] != '0' || atOne[i] != '1') return std::nullopt;
    // Places are pushed in rising order, which the lower_bound in place() relies on.
    formula.numberPlaces_.push_back(static_cast<int>(i));
  }
  formula.lastFittingPoint_ = lastFittingPoint(atZero.size(), formula.numberPlaces_.size());
  return formula;
}

void PointFormula::writeText(std::int32_t i, std::string& out) const {
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, i).ptr;
  const std::string_view number(digits, static_cast<std::size_t>(written - digits));
  out.clear();
  std::size_t from = 0;
  for (const int slot : numberPlaces_) {
    // Copies the template up to the slot and then skips its single '0'.
    out.append(text_, from, static_cast<std::size_t>(slot) - from);
    out += number;
    from = static_cast<std::size_t>(slot) + 1;
  }
  out.append(text_, from);
}

int PointFormula::place(int placeAtZero, std::int32_t i) const {
  // Counts the number places strictly before placeAtZero, each widened by digitCount(i)-1. With
  // places {5, 12} and i = 123, place 10 becomes 12.
  const auto before = std::lower_bound(numberPlaces_.begin(), numberPlaces_.end(), placeAtZero) -
                      numberPlaces_.begin();
  return placeAtZero + static_cast<int>(before) * static_cast<int>(digitCount(i) - 1);
}

double runAtPoint(const Program& program, const PointFormula& formula, FormulaHost& host,
                  std::int32_t i) {
  // An overlong text fails as checkFormulaText fails one: Syntax at index 0.
  if (!formula.fits(i)) {
    throw FormulaError(ErrorKind::Syntax, 0);
  }
  try {
    return run(program, host, i);
  } catch (const FormulaError& error) {
    throw FormulaError(error.kind(), formula.place(error.offset(), i),
                       formula.place(error.start(), i));
  }
}

// formula_ is declared before program_, so compile reads the moved-in member, not the emptied
// parameter.
PointProgram::PointProgram(PointFormula formula, const FormulaHost& host)
    : formula_(std::move(formula)),
      program_(compile(formula_.text(), host, formula_.numberPlaces())),
      standsAlone_(standsAlone(program_)) {}

double PointProgram::valueOutsideKnownBlock(FormulaHost& host, std::int32_t i) {
  if (standsAlone_) {
    // A point that lies in the current block but reaches here means that block failed: it is not
    // worked out again, and the point runs alone.
    if (!inBlock(i)) workOutBlock(i);
    if (blockKnown_) return blockValues_[static_cast<std::size_t>(i - blockFirst_)];
  }
  return runAtPoint(program_, formula_, host, i);
}

void PointProgram::workOutBlock(std::int32_t first) {
  // blockFirst_ is set even when the block fails, so the block's other points run one by one
  // instead of retrying it.
  blockFirst_ = first;
  const std::int64_t last = first + static_cast<std::int64_t>(kLanes) - 1;
  std::array<double, kLanes> slots;
  for (std::size_t l = 0; l < kLanes; ++l)
    slots[l] = static_cast<double>(first + static_cast<std::int64_t>(l));
  // Checking only the last point is enough, because texts only grow with the point.
  blockKnown_ = last <= INT32_MAX && formula_.fits(static_cast<std::int32_t>(last)) &&
                runInLanes(program_, slots, blockValues_);
}

}  // namespace rovenda
