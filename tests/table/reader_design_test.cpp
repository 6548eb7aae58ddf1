#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "table/interpolation_search.h"
#include "table/reader_design.h"

namespace rovenda::table {
namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// A table of `bits`-bit codes over a P-bit input, X from `first` to `last`
// (never reached), its exact values and their codes rounded to the nearest.
struct TableCase {
  std::string label;
  int inBits, outBits;
  bool outSigned;
  long double first, last;
  std::function<long double(long double)> exact;

  long double exactAt(std::uint32_t i) const {
    return exact(first + (last - first) * i / (1u << inBits));
  }
  SampledTable sampled() const {
    SampledTable table{inBits, outBits, outSigned, {}, {}};
    for (std::uint32_t i = 0; i < (1u << inBits); ++i) {
      const long double value = exactAt(i);
      table.exact.push_back(static_cast<double>(value));
      table.numbers.push_back(std::llround(value));
    }
    return table;
  }
};

const TableCase sine10{
    "sine", 10, 12, true, 0, 2 * Pi, [](long double x) { return 2047 * std::sin(x); }};

TEST(Fold, IndexAndSignOfEachCode) {
  const struct {
    Fold fold;
    std::vector<int> index;  // negative: the stored index, negated
  } cases[] = {
      {Fold::None, {0, 1, 2, 3, 4, 5, 6, 7}},
      {Fold::Half, {0, 1, 2, 3, -0, -1, -2, -3}},
      {Fold::Quarter, {0, 1, 2, 1, -0, -1, -2, -1}},
  };
  for (const auto& c : cases) {
    for (std::uint32_t x = 0; x < 8; ++x) {
      const FoldedIndex folded = foldIndex(x, 3, c.fold);
      EXPECT_EQ(folded.index, static_cast<std::uint32_t>(std::abs(c.index[x])));
      EXPECT_EQ(folded.negate, c.fold != Fold::None && x >= 4) << x;
    }
  }
  EXPECT_EQ(storedCount(3, Fold::Quarter), 3u) << "codes 0 to 2^(P-2)";
}

// The first code that the symmetry does not make: a stored code changed
// shows first where its image is.
TEST(Fold, FirstBreakNamesTheCodeThatDiffers) {
  std::vector<std::int64_t> numbers = sine10.sampled().numbers;
  EXPECT_FALSE(firstSymmetryBreak(numbers, 10, Fold::Quarter));
  EXPECT_FALSE(firstSymmetryBreak(numbers, 10, Fold::Half));
  numbers[700] += 1;
  EXPECT_EQ(firstSymmetryBreak(numbers, 10, Fold::Half), 700u);
  numbers[700] -= 1;
  numbers[100] += 1;  // stored: its mirror 412 breaks first
  EXPECT_EQ(firstSymmetryBreak(numbers, 10, Fold::Quarter), 412u);
  const std::vector<std::int64_t> ramp{0, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(firstSymmetryBreak(ramp, 3, Fold::Half), 4u);
}

TEST(DirectDesign, ReproducesTheTableBitForBit) {
  const SampledTable table = sine10.sampled();
  for (const Fold fold : {Fold::None, Fold::Half, Fold::Quarter}) {
    const ReaderDesign design = directDesign(table, fold);
    EXPECT_EQ(design.segments(), storedCount(10, fold));
    for (std::uint32_t x = 0; x < 1024; ++x) ASSERT_EQ(design.outputOf(x), table.numbers[x]) << x;
  }
}

// The largest error of the design against the exact values, worked out
// here in long double.
long double largestError(const ReaderDesign& design, const TableCase& c) {
  long double largest = 0;
  for (std::uint32_t x = 0; x < (1u << c.inBits); ++x) {
    largest = std::max(largest, std::fabs(design.outputOf(x) - c.exactAt(x)));
  }
  return largest;
}

// Each found design meets its bound on every input code, takes fewer bits
// than the direct table, and no design of half its segments meets it in
// fewer bits.
TEST(FindDesign, MeetsTheBoundInFewerBits) {
  const struct {
    TableCase table;
    int order;
    double bound;
  } cases[] = {
      {sine10, 1, 1.0},
      {{"gamma", 10, 12, false, 0, 1, [](long double x) { return 4095 * std::pow(x, 2.2L); }},
       2,
       1.0},
      {{"log", 12, 16, false, 0, 1,
        [](long double x) { return 65535 * std::log1p(x) / std::log(2.0L); }},
       1,
       0.75},
      {{"cube", 11, 12, true, -1, 1, [](long double x) { return 2000 * x * x * x; }}, 2, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table.label);
    const SampledTable table = c.table.sampled();
    const std::optional<ReaderDesign> design = findDesign(table, {c.order, {}, {}, c.bound});
    ASSERT_TRUE(design);
    EXPECT_EQ(design->order, c.order);
    EXPECT_LE(largestError(*design, c.table), c.bound);
    EXPECT_LT(design->tableBits(), directTableBits(c.table.inBits, c.table.outBits));
    if (design->segments() > 1) {
      const auto fewer =
          findDesign(table, {c.order, design->fold, design->segments() / 2, c.bound});
      EXPECT_TRUE(!fewer || fewer->tableBits() >= design->tableBits());
    }
  }
}

// Sixteen-bit tables of 65,536 codes within 1 LSB in 4,096 bits, 256 times
// fewer than the direct table: the constants in 16 bits once their line is
// taken out.
TEST(FindDesign, SixteenBitTablesIn4096Bits) {
  const TableCase cases[] = {
      {"sine", 16, 16, true, 0, 2 * Pi, [](long double x) { return 32767 * std::sin(x); }},
      {"log", 16, 16, false, 0, 1,
       [](long double x) { return 65535 * std::log1p(x) / std::log(2.0L); }},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<ReaderDesign> design = findDesign(c.sampled(), {1, {}, {}, 1.0});
    ASSERT_TRUE(design);
    EXPECT_LE(design->tableBits(), 4096u);
    EXPECT_NE(design->trend, 0);
    EXPECT_LE(largestError(*design, c), 1.0);
  }
}

// A sine is folded to a quarter wave where that takes fewer bits; a fold
// asked for is kept; given segments are kept.
TEST(FindDesign, FoldsAndSegmentsAsAsked) {
  const SampledTable table = sine10.sampled();
  EXPECT_EQ(findDesign(table, {1, {}, {}, 1.0})->fold, Fold::Quarter);
  EXPECT_EQ(findDesign(table, {1, Fold::Half, {}, 1.0})->fold, Fold::Half);
  const std::optional<ReaderDesign> cut = findDesign(table, {2, Fold::Half, 16u, {}});
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->segments(), 16u);
  EXPECT_LE(largestError(*cut, sine10), 0.75) << "parabolas of 32 codes: rounding and a little";
  EXPECT_FALSE(findDesign(table, {1, Fold::Quarter, {}, 0.25})) << "below rounding's half LSB";
}

}  // namespace
}  // namespace rovenda::table
