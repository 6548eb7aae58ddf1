#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rovenda::table {

// How much of a table over the 2^P codes of an input is stored, the rest
// following from its symmetry.
enum class Fold {
  None,     // every code
  Half,     // the first half: y(i + 2^(P-1)) = -y(i)
  Quarter,  // codes 0 to 2^(P-2): besides, y(2^(P-1) - i) = y(i) within the first half
};

// Where an input code's output is read: the stored index, and whether the
// stored result is negated.
struct FoldedIndex {
  std::uint32_t index;
  bool negate;
};

FoldedIndex foldIndex(std::uint32_t x, int inBits, Fold fold);
// How many of the stored domain's indices there are.
std::uint32_t storedCount(int inBits, Fold fold);
// The bits of a stored index below the quarter's extra last one.
int foldedBits(int inBits, Fold fold);

// The first code whose number is not what the symmetry makes of the stored
// one, or none when the whole table holds it.
std::optional<std::uint32_t> firstSymmetryBreak(std::span<const std::int64_t> numbers, int inBits,
                                                Fold fold);

// The standard C type an array of coefficients is stored in: the narrowest
// of int8_t, int16_t, int32_t (uint... when none is negative) that holds
// them all.
struct StorageType {
  int bits = 8;
  bool isSigned = false;

  std::int64_t lowest() const { return isSigned ? -(std::int64_t{1} << (bits - 1)) : 0; }
  std::int64_t highest() const { return (std::int64_t{1} << (isSigned ? bits - 1 : bits)) - 1; }
  bool holds(std::int64_t value) const { return value >= lowest() && value <= highest(); }
  std::string_view cName() const;
};
StorageType narrowestType(std::span<const std::int64_t> values);

// One array of a reader: a coefficient for each segment, in units of
// 2^-fraction of the output's LSB (per t, per t*t).
struct CoefficientArray {
  std::vector<std::int64_t> values;
  int fraction = 0;
  StorageType type() const { return narrowestType(values); }
};

// A reader of a table over a P-bit input: the input code folded to a stored
// index u, u cut into a segment (its high bits, the last segment taking
// the quarter's extra index too) and t (its low `segmentBits` bits), then
//   acc = (c0 + k * trend) << (s - f0) + (c1 * t) << (s - f1)
//         + (c2 * t * t) << (s - f2)
//   y = (acc + 2^(s-1)) >> s  (s > 0; y = acc for s = 0)
// negated where the fold says so, k being the segment's number. s is the
// largest fraction; the trend, a constant of the code, leaves the array of
// constants only what a straight line through them does not give. Order 0
// is the stored table itself (one segment an index, t always 0, no trend).
struct ReaderDesign {
  int inBits = 8;
  int outBits = 8;
  bool outSigned = false;
  Fold fold = Fold::None;
  int order = 0;  // 0 direct, 1 linear, 2 quadratic
  int segmentBits = 0;
  std::vector<CoefficientArray> arrays;  // order + 1 of them, c0 first
  std::int64_t trend = 0;                // in c0's units, per segment

  std::uint32_t segments() const;
  int shift() const;
  // The output's number for an input code.
  std::int64_t outputOf(std::uint32_t x) const;
  // The output of a segment at t, before the fold's negation.
  std::int64_t segmentOutput(std::uint32_t segment, std::int64_t t) const;
  // What the arrays take: each one's elements times its type's width.
  std::uint64_t tableBits() const;
};

// The width of the narrowest standard type of at least `bits` bits: 8, 16
// or 32.
int standardWidth(int bits);

// The bits of the direct table: 2^P elements of the narrowest standard
// type that holds codes of `outBits` bits.
std::uint64_t directTableBits(int inBits, int outBits);

}  // namespace rovenda::table
