#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/reader_design.h"

namespace rovenda::table {

// The languages a reader is written in.
enum class ReaderLanguage { C, Verilog, Vhdl };

struct ReaderLayout {
  ReaderLanguage language = ReaderLanguage::C;
  std::string name = "table";  // the function, module or entity; its arrays start with it
  std::string recipe;          // the first line's comment; none when empty
  bool registered = false;     // Verilog and VHDL: one clock stage on the output
};

// The reader's file: its recipe, its arrays and the code that reads them,
// in the layout's language. C: a header with `static const` arrays and a
// C99 function int32_t NAME(uint32_t x) (uint32_t NAME for unsigned codes)
// with no floating point. Verilog: a combinational module NAME with input
// x[P-1:0] and output y[N-1:0]. VHDL: an entity NAME with ports x and y of
// std_logic_vector. Registered, y is taken on the rising edge of clk.
std::string readerText(const ReaderDesign& design, const ReaderLayout& layout);

// What the three languages' readers share: the design's figures, spelled
// once.
struct ReaderFigures {
  explicit ReaderFigures(const ReaderDesign& design);

  int inBits, outBits;
  bool outSigned;
  Fold fold;
  std::uint32_t half, quarter;  // 2^(P-1), 2^(P-2)
  int segmentBits;
  std::uint32_t segments;
  int indexBits;      // of a segment's number, at least 1
  bool clampSegment;  // the quarter's extra index lies past the last segment
  int shift;
  std::vector<int> lifts;  // each array's shift left, shift - fraction
};

// The name of the reader's array j: NAME_cJ.
inline std::string readerArrayName(const ReaderLayout& layout, std::size_t j) {
  return layout.name + "_c" + std::to_string(j);
}

std::string cReaderText(const ReaderDesign& design, const ReaderLayout& layout);
std::string verilogReaderText(const ReaderDesign& design, const ReaderLayout& layout);
std::string vhdlReaderText(const ReaderDesign& design, const ReaderLayout& layout);

// The numbers, `perLine` a line after `indent`, each but the last followed
// by ", ", written by `spell`.
template <typename Spell>
std::string numberLines(const std::vector<std::int64_t>& values, int perLine,
                        const std::string& indent, Spell spell) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i % static_cast<std::size_t>(perLine) == 0) text += indent;
    text += spell(values[i]);
    if (i + 1 < values.size()) text += ",";
    text += (i + 1) % static_cast<std::size_t>(perLine) == 0 || i + 1 == values.size() ? "\n" : " ";
  }
  return text;
}

}  // namespace rovenda::table
