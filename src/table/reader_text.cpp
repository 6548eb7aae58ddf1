/*
 * Derives the figures the three reader writers share from a design and hands the design to the
 * writer for the layout's language.
 */
#include "table/reader_text.h"

namespace rovenda::table {

// indexBits grows from 1 until 2^indexBits reaches the segment count: 5 segments take 3 bits, one
// segment still 1; quarter is 0 for a 1-bit input.
ReaderFigures::ReaderFigures(const ReaderDesign& design)
    : inBits(design.inBits),
      outBits(design.outBits),
      outSigned(design.outSigned),
      fold(design.fold),
      half(std::uint32_t{1} << (design.inBits - 1)),
      quarter(design.inBits >= 2 ? std::uint32_t{1} << (design.inBits - 2) : 0),
      segmentBits(design.segmentBits),
      segments(design.segments()),
      indexBits(1),
      clampSegment(design.fold == Fold::Quarter && design.order > 0),
      shift(design.shift()) {
  while ((std::uint64_t{1} << indexBits) < segments) ++indexBits;
  for (const CoefficientArray& array : design.arrays) lifts.push_back(shift - array.fraction);
}

std::string readerText(const ReaderDesign& design, const ReaderLayout& layout) {
  switch (layout.language) {
    case ReaderLanguage::C: return cReaderText(design, layout);
    case ReaderLanguage::Verilog: return verilogReaderText(design, layout);
    case ReaderLanguage::Vhdl: return vhdlReaderText(design, layout);
  }
  // Reached only for a language value outside the three enumerators, giving an empty text.
  return {};
}

}  // namespace rovenda::table
