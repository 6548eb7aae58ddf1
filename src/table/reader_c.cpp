/*
 * Writes a reader as a C header: an include guard from the uppercased name, one static const array
 * per coefficient array in its narrowest type, and an inline function that folds x, picks a
 * segment, sums the terms in int64_t and rounds by the design's shift, the same steps as
 * ReaderDesign::outputOf.
 */
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "table/codes.h"
#include "table/reader_text.h"

namespace rovenda::table {
namespace {

// An unsigned C constant in hexadecimal, with no leading zeros.
std::string hex(std::uint64_t n) {
  // Asks hexText for ceil(bit_width / 4) digits, at least one, so 0 asks for 1 and 0x1F, 5 bits
  // wide, for 2.
  return "0x" + hexText(n, std::max(1, (static_cast<int>(std::bit_width(n)) + 3) / 4)) + "u";
}

// A C constant of the value: the lowest int32_t has no literal of its own.
std::string cNumber(std::int64_t value) {
  // In C, -2147483648 is unary minus on 2147483648, which int cannot hold, so the lowest value is
  // spelled as an expression of int values.
  if (value == std::numeric_limits<std::int32_t>::min()) return "(-2147483647 - 1)";
  return std::to_string(value);
}

// The trend as a 64-bit C constant.
std::string cTrend(std::int64_t trend) {
  return trend < 0 ? "-" + std::to_string(-trend) + "LL" : std::to_string(trend) + "LL";
}

std::string arrays(const ReaderDesign& design, const ReaderLayout& layout) {
  std::string text;
  for (std::size_t j = 0; j < design.arrays.size(); ++j) {
    const CoefficientArray& array = design.arrays[j];
    text += "static const " + std::string(array.type().cName()) + " " + readerArrayName(layout, j) +
            "[" + std::to_string(array.values.size()) + "] = {\n" +
            numberLines(array.values, 12, "    ", cNumber) + "};\n\n";
  }
  return text;
}

// The lines that bring x to the stored index u and the segment k.
std::string indexLines(const ReaderFigures& f) {
  // x is cut to its low inBits bits first; under a fold the top of those bits becomes the negation
  // flag and is cleared, leaving u below half.
  std::string text = "  uint32_t u = x & " + hex((std::uint64_t{1} << f.inBits) - 1) + ";\n";
  if (f.fold != Fold::None) {
    text += "  const int negate = (u >> " + std::to_string(f.inBits - 1) + ") != 0;\n";
    text += "  u &= " + hex(f.half - 1) + ";\n";
  }
  if (f.fold == Fold::Quarter) {
    // quarter is half / 2, as in foldIndex: for inBits 8, a u of 0x50 becomes 0x80 - 0x50 = 0x30.
    text += "  if (u > " + hex(f.quarter) + ") u = " + hex(f.half) + " - u;\n";
  }
  text += "  uint32_t k = u >> " + std::to_string(f.segmentBits) + ";\n";
  // Only for a quarter fold with segments: the extra index 2^(P-2) would give k one past the last
  // array element.
  if (f.clampSegment) {
    text += "  if (k > " + hex(f.segments - 1) + ") k = " + hex(f.segments - 1) + ";\n";
  }
  return text;
}

// The sum of the terms: c0 * 2^l0 + c1 * t * 2^l1 + c2 * t * t * 2^l2.
std::string sumLine(const ReaderDesign& design, const ReaderLayout& layout,
                    const ReaderFigures& f) {
  std::string sum;
  for (std::size_t j = 0; j < design.arrays.size(); ++j) {
    sum += j == 0 ? "" : "\n                    + ";
    const std::string element = "(int64_t)" + readerArrayName(layout, j) + "[k]";
    // As in segmentOutput, the trend joins c0 before the lift, so k * trend is in c0's units.
    sum += j == 0 && design.trend != 0
               ? "(" + element + " + (int64_t)k * " + cTrend(design.trend) + ")"
               : element;
    for (std::size_t power = 0; power < j; ++power) sum += " * t";
    // Multiplying by 2^(shift - fraction) brings every term to the largest fraction, so one
    // rounding shift ends the sum.
    if (f.lifts[j] > 0) sum += " * " + std::to_string(std::int64_t{1} << f.lifts[j]);
  }
  return "  const int64_t acc = " + sum + ";\n";
}

std::string function(const ReaderDesign& design, const ReaderLayout& layout) {
  const ReaderFigures f(design);
  const std::string type = f.outSigned ? "int32_t" : "uint32_t";
  std::string text =
      "static inline " + type + " " + layout.name + "(uint32_t x) {\n" + indexLines(f);
  if (design.order > 0) {
    text += "  const int64_t t = (int64_t)(u - (k << " + std::to_string(f.segmentBits) + "));\n";
  }
  text += sumLine(design, layout, f);
  if (f.shift > 0) {
    // Rounds half up: with shift 4, acc 24 gives (24 + 8) >> 4 = 2.
    text += "  const int64_t y = (acc + " + std::to_string(std::int64_t{1} << (f.shift - 1)) +
            ") >> " + std::to_string(f.shift) + ";\n";
  } else {
    text += "  const int64_t y = acc;\n";
  }
  text += "  return (" + type + ")(" + (f.fold != Fold::None ? "negate ? -y : y" : "y") + ");\n}\n";
  return text;
}

}  // namespace

std::string cReaderText(const ReaderDesign& design, const ReaderLayout& layout) {
  const ReaderFigures f(design);
  std::string guard = layout.name + "_H";
  // Only ASCII lowercase letters are raised; other characters of the name go into the guard
  // unchanged.
  for (char& c : guard) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  std::string text = layout.recipe.empty() ? "" : "// " + layout.recipe + "\n";
  text += "// " + layout.name + "(x): the code of the input code x (its low " +
          std::to_string(f.inBits) +
          " bits), read from the arrays in integer arithmetic; the right\n"
          "// shift of a negative sum is taken to be arithmetic (GCC, Clang, MSVC).\n"
          "#ifndef " +
          guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
  return text + arrays(design, layout) + function(design, layout) + "\n#endif\n";
}

}  // namespace rovenda::table
