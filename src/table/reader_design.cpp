/*
 * Models how a table is read back from its arrays: foldIndex maps an input code to a stored index
 * and a sign, firstSymmetryBreak checks that a full table has the chosen symmetry, and
 * ReaderDesign::outputOf evaluates the segmented polynomial in integers, while narrowestType and
 * the bit counts size the arrays.
 */
#include "table/reader_design.h"

#include <algorithm>

namespace rovenda::table {

FoldedIndex foldIndex(std::uint32_t x, int inBits, Fold fold) {
  if (fold == Fold::None) return {x, false};
  const std::uint32_t half = std::uint32_t{1} << (inBits - 1);
  const bool negate = (x & half) != 0;
  std::uint32_t u = x & (half - 1);
  // For inBits 8, half is 0x80: x = 0xD0 sets negate and leaves u = 0x50, which exceeds 0x40 and
  // becomes 0x30.
  if (fold == Fold::Quarter && u > half / 2) u = half - u;
  return {u, negate};
}

int foldedBits(int inBits, Fold fold) {
  return inBits - (fold == Fold::None ? 0 : fold == Fold::Half ? 1 : 2);
}

std::uint32_t storedCount(int inBits, Fold fold) {
  const std::uint32_t count = std::uint32_t{1} << foldedBits(inBits, fold);
  // The quarter keeps indices 0 through 2^(P-2) inclusive, one more than a power of two: inBits 8
  // stores 65.
  return fold == Fold::Quarter ? count + 1 : count;
}

std::optional<std::uint32_t> firstSymmetryBreak(std::span<const std::int64_t> numbers, int inBits,
                                                Fold fold) {
  for (std::uint32_t i = 0; i < numbers.size(); ++i) {
    const FoldedIndex folded = foldIndex(i, inBits, fold);
    const std::int64_t stored = numbers[folded.index];
    // Each code is compared with the entry its fold names, negated where the fold says; under
    // Fold::None every code names itself.
    if (numbers[i] != (folded.negate ? -stored : stored)) return i;
  }
  return std::nullopt;
}

std::string_view StorageType::cName() const {
  static constexpr std::string_view names[2][3] = {{"uint8_t", "uint16_t", "uint32_t"},
                                                   {"int8_t", "int16_t", "int32_t"}};
  return names[isSigned][bits == 8 ? 0 : bits == 16 ? 1 : 2];
}

StorageType narrowestType(std::span<const std::int64_t> values) {
  // One negative value makes the whole array signed; 8 and 16 bits are tried in turn, and 32 is
  // returned without a check.
  const bool isSigned = std::any_of(values.begin(), values.end(), [](auto v) { return v < 0; });
  for (const int bits : {8, 16}) {
    const StorageType type{bits, isSigned};
    if (std::all_of(values.begin(), values.end(), [&](auto v) { return type.holds(v); })) {
      return type;
    }
  }
  return {32, isSigned};
}

std::uint32_t ReaderDesign::segments() const {
  return static_cast<std::uint32_t>(arrays.front().values.size());
}

int ReaderDesign::shift() const {
  int s = 0;
  for (const CoefficientArray& array : arrays) s = std::max(s, array.fraction);
  return s;
}

std::int64_t ReaderDesign::segmentOutput(std::uint32_t segment, std::int64_t t) const {
  const int s = shift();
  std::int64_t acc = 0;
  for (std::size_t j = 0; j < arrays.size(); ++j) {
    // Only c0 takes the trend, segment times it; array j is then multiplied by t j times.
    std::int64_t term = arrays[j].values[segment] + (j == 0 ? segment * trend : 0);
    for (std::size_t power = 0; power < j; ++power) term *= t;
    acc += term << (s - arrays[j].fraction);
  }
  // Rounds half up, the shift being arithmetic: with s 2, acc -6 gives (-6 + 2) >> 2 = -1.
  return s == 0 ? acc : (acc + (std::int64_t{1} << (s - 1))) >> s;
}

std::int64_t ReaderDesign::outputOf(std::uint32_t x) const {
  const FoldedIndex folded = foldIndex(x, inBits, fold);
  // The min keeps an index past the last segment, such as the quarter's extra one, in the last
  // segment with a larger t.
  const std::uint32_t segment = std::min(folded.index >> segmentBits, segments() - 1);
  const std::int64_t y = segmentOutput(segment, folded.index - (segment << segmentBits));
  return folded.negate ? -y : y;
}

std::uint64_t ReaderDesign::tableBits() const {
  std::uint64_t bits = 0;
  for (const CoefficientArray& array : arrays) {
    bits += array.values.size() * static_cast<std::uint64_t>(array.type().bits);
  }
  return bits;
}

int standardWidth(int bits) { return bits <= 8 ? 8 : bits <= 16 ? 16 : 32; }

std::uint64_t directTableBits(int inBits, int outBits) {
  // For inBits 10 and outBits 12: 1024 elements of 16 bits, 16384.
  return (std::uint64_t{1} << inBits) * static_cast<std::uint64_t>(standardWidth(outBits));
}

}  // namespace rovenda::table
