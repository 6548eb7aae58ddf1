/*
 * Writes the same reader as a VHDL entity: the coefficient arrays become constant arrays of
 * std_logic_vector, and one function, name_read, runs the index steps and the sum as sequential
 * statements on 32-bit unsigned and 64-bit signed variables. indexStatements sets u, k and negate
 * before sumStatements reads them, and readFunction joins them in that order. The architecture
 * calls the function in a clocked process when layout.registered, else in a concurrent assignment.
 */
#include <cstdint>
#include <string>

#include "table/codes.h"
#include "table/reader_text.h"

namespace rovenda::table {
namespace {

// A constant array of the coefficients as std_logic_vector words of the
// type's width, each its two's complement pattern in hex.
std::string arrayConstant(const CoefficientArray& array, const std::string& name) {
  const int bits = array.type().bits;
  // Casting to uint64 keeps a negative coefficient's two's complement bits, and each of the bits /
  // 4 hexadecimal digits stands for four of them.
  const auto word = [bits](std::int64_t v) {
    return "x\"" + hexText(static_cast<std::uint64_t>(v), bits / 4) + "\"";
  };
  return "  type " + name + "_type is array (0 to " + std::to_string(array.values.size() - 1) +
         ") of std_logic_vector(" + std::to_string(bits - 1) + " downto 0);\n  constant " + name +
         " : " + name + "_type := (\n" + numberLines(array.values, 8, "    ", word) + "  );\n\n";
}

// A 64-bit signed constant, as its two's complement pattern.
std::string signed64(std::int64_t value) {
  // Sixteen digits cover all 64 bits, so -1 reads as all ones, and the qualified expression makes
  // the pattern a signed value.
  return "signed'(x\"" + hexText(static_cast<std::uint64_t>(value), 16) + "\")";
}

// Coefficient j of segment k as a 64-bit signed number.
std::string coefficient(const CoefficientArray& array, const std::string& name) {
  // Signed words are sign-extended to 64 bits; unsigned ones are zero-extended first and only then
  // read as signed, so their top bit never turns them negative.
  return array.type().isSigned ? "resize(signed(" + name + "(k)), 64)"
                               : "signed(resize(unsigned(" + name + "(k)), 64))";
}

std::string indexStatements(const ReaderFigures& f) {
  std::string text = "    u := resize(unsigned(xv), 32);\n";
  if (f.fold != Fold::None) {
    // negate is read from the top input bit before the mask clears it; it starts false in
    // readFunction, so an unfolded design never negates.
    text += "    negate := u(" + std::to_string(f.inBits - 1) + ") = '1';\n" +
            "    u := u and to_unsigned(" + std::to_string(f.half - 1) + ", 32);\n";
  }
  if (f.fold == Fold::Quarter) {
    text += "    if u > " + std::to_string(f.quarter) + " then\n      u := to_unsigned(" +
            std::to_string(f.half) + ", 32) - u;\n    end if;\n";
  }
  text += "    k := to_integer(shift_right(u, " + std::to_string(f.segmentBits) + "));\n";
  if (f.clampSegment) {
    text += "    if k > " + std::to_string(f.segments - 1) +
            " then\n      k := " + std::to_string(f.segments - 1) + ";\n    end if;\n";
  }
  return text;
}

std::string sumStatements(const ReaderDesign& design, const ReaderLayout& layout,
                          const ReaderFigures& f) {
  std::string text;
  if (design.order > 0) {
    // t is u less the start of segment k, resized while still unsigned so it is never negative as
    // a signed number.
    text += "    t := signed(resize(u - shift_left(to_unsigned(k, 32), " +
            std::to_string(f.segmentBits) + "), 64));\n";
  }
  text += "    acc := to_signed(0, 64);\n";
  for (std::size_t j = 0; j < design.arrays.size(); ++j) {
    std::string term = coefficient(design.arrays[j], readerArrayName(layout, j));
    if (j == 0 && design.trend != 0) {
      // In numeric_std the product of two 64-bit signed values is 128 bits wide, so each multiply
      // is resized back to 64 bits before it reaches acc.
      term = "(" + term + " + resize(to_signed(k, 64) * " + signed64(design.trend) + ", 64))";
    }
    for (std::size_t power = 0; power < j; ++power) term = "resize(" + term + " * t, 64)";
    // shift_left by lifts[j] multiplies by 2^lifts[j]; a lift of 0 leaves the term as it is, where
    // the Verilog writer omits the factor.
    text += "    acc := acc + shift_left(" + term + ", " + std::to_string(f.lifts[j]) + ");\n";
  }
  if (f.shift > 0) {
    // shift_right on a signed value shifts arithmetically, so adding 2^(shift-1) first rounds
    // halves upward, as in the Verilog reader.
    text += "    acc := shift_right(acc + shift_left(to_signed(1, 64), " +
            std::to_string(f.shift - 1) + "), " + std::to_string(f.shift) + ");\n";
  }
  // Negation comes after rounding, so both halves of a folded table round their magnitudes alike.
  if (f.fold != Fold::None) text += "    if negate then\n      acc := -acc;\n    end if;\n";
  return text;
}

// The function that makes the output of an input.
std::string readFunction(const ReaderDesign& design, const ReaderLayout& layout,
                         const ReaderFigures& f) {
  return "  function " + layout.name + "_read(xv : std_logic_vector(" +
         std::to_string(f.inBits - 1) +
         " downto 0)) return std_logic_vector is\n"
         "    variable u : unsigned(31 downto 0);\n    variable k : natural;\n"
         "    variable t, acc : signed(63 downto 0);\n    variable negate : boolean := false;\n"
         "  begin\n" +
         indexStatements(f) + sumStatements(design, layout, f) +
         "    return std_logic_vector(acc(" + std::to_string(f.outBits - 1) +
         " downto 0));\n  end function;\n";
}

}  // namespace

std::string vhdlReaderText(const ReaderDesign& design, const ReaderLayout& layout) {
  const ReaderFigures f(design);
  std::string text = layout.recipe.empty() ? "" : "-- " + layout.recipe + "\n";
  text += "-- " + layout.name +
          ": y is the code of the input code x, read from the arrays in integer\n"
          "-- arithmetic" +
          (layout.registered ? ", taken on the rising edge of clk" : "") + ".\n";
  text += "library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\n\n";
  text += "entity " + layout.name + " is\n  port (\n" +
          (layout.registered ? "    clk : in std_logic;\n" : "") + "    x : in std_logic_vector(" +
          std::to_string(f.inBits - 1) + " downto 0);\n    y : out std_logic_vector(" +
          std::to_string(f.outBits - 1) + " downto 0)\n  );\nend entity " + layout.name + ";\n\n";
  text += "architecture rtl of " + layout.name + " is\n";
  for (std::size_t j = 0; j < design.arrays.size(); ++j) {
    text += arrayConstant(design.arrays[j], readerArrayName(layout, j));
  }
  text += readFunction(design, layout, f) + "begin\n";
  // A registered reader updates y only on the rising edge of clk; otherwise y follows x
  // combinationally.
  text +=
      layout.registered
          ? "  process (clk)\n  begin\n    if rising_edge(clk) then\n      y <= " + layout.name +
                "_read(x);\n    end if;\n  end process;\n"
          : "  y <= " + layout.name + "_read(x);\n";
  return text + "end architecture rtl;\n";
}

}  // namespace rovenda::table
