/*
 * Writes a reader table as a Verilog module. Each coefficient array becomes a function holding a
 * case statement, and continuous assignments turn x into a segment number k and an offset t, sum
 * the coefficients as a polynomial in t, round the sum and drive y. indexWires declares the u and
 * k wires that sumWires reads, so its text comes first, and one ReaderFigures gives both parts the
 * same widths, shifts and lifts.
 */
#include <cstdint>
#include <string>

#include "table/codes.h"
#include "table/reader_text.h"

namespace rovenda::table {
namespace {

// A 32-bit hexadecimal literal with eight digits, matching the [31:0] width of every index wire.
std::string hex32(std::uint32_t n) { return "32'h" + hexText(n, 8); }

// A coefficient array as a function of the segment's number: a case
// statement, which synthesis makes a ROM.
std::string arrayFunction(const CoefficientArray& array, const std::string& name) {
  const StorageType type = array.type();
  const std::string width = std::to_string(type.bits);
  std::string text = "  function " + std::string(type.isSigned ? "signed " : "") + "[" +
                     std::to_string(type.bits - 1) + ":0] " + name + ";\n" +
                     "    input [31:0] k;\n    case (k)\n";
  // A negative coefficient is written as a unary minus on the literal of its magnitude, so with 8
  // signed bits -5 becomes -8'sd5; an index past the array's end takes the default 0.
  for (std::size_t k = 0; k < array.values.size(); ++k) {
    const std::int64_t v = array.values[k];
    const std::string literal =
        width + (type.isSigned ? "'sd" : "'d") + std::to_string(v < 0 ? -v : v);
    text +=
        "      " + std::to_string(k) + ": " + name + " = " + (v < 0 ? "-" : "") + literal + ";\n";
  }
  return text + "      default: " + name + " = 0;\n    endcase\n  endfunction\n\n";
}

// The stored index u and the segment k of the input, as 32-bit wires.
std::string indexWires(const ReaderFigures& f) {
  std::string text = "  wire [31:0] u0 = x;\n";
  std::string u = "u0";
  // Folding records the input's top bit as negate, which turns the sign of v at the end, and masks
  // u0 with half - 1.
  if (f.fold != Fold::None) {
    text += "  wire negate = x[" + std::to_string(f.inBits - 1) + "];\n" +
            "  wire [31:0] u1 = u0 & " + hex32(f.half - 1) + ";\n";
    u = "u1";
  }
  // Quarter folding mirrors the upper part of the half: with half 512 and quarter 256, u1 = 300
  // reads as 512 - 300 = 212.
  if (f.fold == Fold::Quarter) {
    text += "  wire [31:0] u2 = u1 > " + hex32(f.quarter) + " ? " + hex32(f.half) + " - u1 : u1;\n";
    u = "u2";
  }
  text += "  wire [31:0] u = " + u + ";\n  wire [31:0] k0 = u >> " + std::to_string(f.segmentBits) +
          ";\n";
  // The clamp holds k on the last segment: with 16 segments, k0 = 17 gives k = 15.
  if (f.clampSegment) {
    return text + "  wire [31:0] k = k0 > " + hex32(f.segments - 1) + " ? " +
           hex32(f.segments - 1) + " : k0;\n";
  }
  return text + "  wire [31:0] k = k0;\n";
}

std::string sumWires(const ReaderDesign& design, const ReaderLayout& layout,
                     const ReaderFigures& f) {
  std::string text;
  // t is the offset of u within its segment, zero-extended so that as a signed 64-bit value it is
  // never negative; a design of order 0 never multiplies by t.
  if (design.order > 0) {
    text += "  wire signed [63:0] t = $signed({32'd0, u - (k << " + std::to_string(f.segmentBits) +
            ")});\n";
  }
  std::string sum;
  for (std::size_t j = 0; j < design.arrays.size(); ++j) {
    const std::string c = "c" + std::to_string(j);
    text += "  wire signed [63:0] " + c + " = " + readerArrayName(layout, j) + "(k);\n";
    std::string term = c;
    if (j == 0 && design.trend != 0) {
      const std::int64_t size = design.trend < 0 ? -design.trend : design.trend;
      text += "  wire signed [63:0] line = $signed({32'd0, k}) * " +
              std::string(design.trend < 0 ? "-" : "") + "64'sd" + std::to_string(size) + ";\n";
      term = "(c0 + line)";
    }
    sum += (j == 0 ? "" : " + ") + term;
    // Array j is multiplied by t j times and by 2 to the power lifts[j], so the sum is a
    // polynomial in t evaluated in integers.
    for (std::size_t power = 0; power < j; ++power) sum += " * t";
    if (f.lifts[j] > 0) sum += " * 64'sd" + std::to_string(std::int64_t{1} << f.lifts[j]);
  }
  text += "  wire signed [63:0] acc = " + sum + ";\n";
  // Adding half of 2^shift before the arithmetic shift rounds halves upward: with shift 3, acc 12
  // gives 2 and acc -12 gives -1.
  if (f.shift > 0) {
    text += "  wire signed [63:0] r = (acc + 64'sd" +
            std::to_string(std::int64_t{1} << (f.shift - 1)) + ") >>> " + std::to_string(f.shift) +
            ";\n";
  } else {
    text += "  wire signed [63:0] r = acc;\n";
  }
  return text + "  wire signed [63:0] v = " + (f.fold != Fold::None ? "negate ? -r : r" : "r") +
         ";\n";
}

}  // namespace

std::string verilogReaderText(const ReaderDesign& design, const ReaderLayout& layout) {
  const ReaderFigures f(design);
  const std::string top = std::to_string(f.outBits - 1);
  std::string text = layout.recipe.empty() ? "" : "// " + layout.recipe + "\n";
  text += "// " + layout.name +
          ": y is the code of the input code x, read from the arrays in integer\n"
          "// arithmetic" +
          (layout.registered ? ", taken on the rising edge of clk" : "") + ".\n";
  text += "module " + layout.name + " (\n" + (layout.registered ? "  input wire clk,\n" : "") +
          "  input wire [" + std::to_string(f.inBits - 1) + ":0] x,\n  output " +
          (layout.registered ? "reg" : "wire") + " [" + top + ":0] y\n);\n\n";
  for (std::size_t j = 0; j < design.arrays.size(); ++j) {
    text += arrayFunction(design.arrays[j], readerArrayName(layout, j));
  }
  text += indexWires(f) + sumWires(design, layout, f);
  text += layout.registered ? "\n  always @(posedge clk) y <= v[" + top + ":0];\n"
                            : "\n  assign y = v[" + top + ":0];\n";
  return text + "\nendmodule\n";
}

}  // namespace rovenda::table
