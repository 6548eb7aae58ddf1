#include "table/formats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "table/lines.h"

namespace rovenda::table {
namespace {

int bitsOf(const FormatLayout& layout) { return layout.word ? 16 : 8; }
int hexDigitsOf(const FormatLayout& layout) { return layout.word ? 4 : 2; }

// What the code stands for: the code itself, or in a signed table the
// two's complement reading of its bits.
int valueOf(std::uint32_t code, const FormatLayout& layout) {
  const int bits = bitsOf(layout);
  const bool negative = layout.isSigned && code >> (bits - 1) != 0;
  return negative ? static_cast<int>(code) - (1 << bits) : static_cast<int>(code);
}

std::string hex(unsigned number, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, number);
  return text;
}

std::string cNumber(int value, const FormatLayout& layout) {
  if (layout.dec) return std::to_string(value);
  return (value < 0 ? "-0x" : "0x") +
         hex(static_cast<unsigned>(std::abs(value)), hexDigitsOf(layout));
}

std::string upperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string guardOf(const FormatLayout& layout) { return upperCase(layout.name) + "_H"; }

// static const TYPE NAME[N] = {, with, as a header, an include guard named
// after NAME and the include that declares TYPE before it.
std::string cHead(const FormatLayout& layout, std::size_t count) {
  const std::string type =
      std::string(layout.isSigned ? "int" : "uint") + (layout.word ? "16_t" : "8_t");
  const std::string array =
      "static const " + type + " " + layout.name + "[" + std::to_string(count) + "] = {\n";
  if (!layout.header) return array;
  const std::string guard = guardOf(layout);
  return "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n" + array;
}

std::string cTail(const FormatLayout& layout) {
  if (!layout.header) return "};\n";
  return "};\n\n#endif /* " + guardOf(layout) + " */\n";
}

// The text that both VHDL layouts begin with: the libraries and the package
// NAME_pkg with the array type NAME_type of `word`s.
std::string vhdlDeclarations(std::size_t count, const std::string& word,
                             const FormatLayout& layout) {
  return "library ieee;\nuse ieee.std_logic_1164.all;\n" +
         std::string(layout.dec ? "use ieee.numeric_std.all;\n" : "") + "\npackage " + layout.name +
         "_pkg is\n  type " + layout.name + "_type is array (0 to " + std::to_string(count - 1) +
         ") of " + word + "(" + std::to_string(bitsOf(layout) - 1) + " downto 0);\n";
}

// HEX: the constant NAME of std_logic_vector words, written as x"..".
std::string vhdlHexHead(const FormatLayout& layout, std::size_t count) {
  return vhdlDeclarations(count, "std_logic_vector", layout) + "  constant " + layout.name + " : " +
         layout.name + "_type := (\n";
}

// DEC: the constant NAME of numeric_std signed or unsigned words, which the
// package body makes of an aggregate of integers by to_signed or
// to_unsigned in a loop. An aggregate of as many calls would do the same,
// but simulators elaborate it many times more slowly.
std::string vhdlDecHead(const FormatLayout& layout, std::size_t count) {
  const std::string& name = layout.name;
  const std::string word = layout.isSigned ? "signed" : "unsigned";
  return vhdlDeclarations(count, word, layout) + "  constant " + name + " : " + name +
         "_type;\nend package " + name + "_pkg;\n\npackage body " + name + "_pkg is\n  type " +
         name + "_numbers is array (0 to " + std::to_string(count - 1) +
         ") of integer;\n\n  function to_" + name + "_type(numbers : " + name +
         "_numbers) return " + name + "_type is\n    variable words : " + name +
         "_type;\n  begin\n    for i in numbers'range loop\n      words(i) := to_" + word +
         "(numbers(i), " + std::to_string(bitsOf(layout)) +
         ");\n    end loop;\n    return words;\n  end function to_" + name +
         "_type;\n\n  constant " + name + " : " + name + "_type := to_" + name + "_type((\n";
}

std::string vhdlTail(const FormatLayout& layout) {
  if (layout.dec) return "  ));\nend package body " + layout.name + "_pkg;\n";
  return "  );\nend package " + layout.name + "_pkg;\n";
}

// Intel's memory initialisation file: HEX addresses and data, or with DEC
// unsigned decimal addresses and data, the data signed decimal (DEC) in a
// signed table.
std::string mifHead(const FormatLayout& layout, std::size_t count) {
  const std::string dataRadix = !layout.dec ? "HEX" : layout.isSigned ? "DEC" : "UNS";
  return "DEPTH = " + std::to_string(count) + ";\nWIDTH = " + std::to_string(bitsOf(layout)) +
         ";\nADDRESS_RADIX = " + (layout.dec ? "UNS" : "HEX") + ";\nDATA_RADIX = " + dataRadix +
         ";\nCONTENT\nBEGIN\n";
}

// Xilinx's coefficient file: radix 16, or 10 with DEC, one value a line.
std::string coeHead(const FormatLayout& layout) {
  return std::string("memory_initialization_radix=") + (layout.dec ? "10" : "16") +
         ";\nmemory_initialization_vector=\n";
}

bool linesUp(const FormatLayout& layout) {
  return layout.format == TableFormat::C || layout.format == TableFormat::Vhdl;
}

}  // namespace

FormattedTable::FormattedTable(const FormatLayout& layout, std::size_t count,
                               std::size_t widestItem)
    : layout_(layout),
      count_(count),
      widest_(widestItem),
      perLine_(numbersPerLine(layout.perLine)) {}

// The number of a C or VHDL list.
std::string FormattedTable::item(std::uint32_t code) const {
  if (layout_.format == TableFormat::C) return cNumber(valueOf(code, layout_), layout_);
  if (layout_.dec) return std::to_string(valueOf(code, layout_));
  return "x\"" + hex(code, hexDigitsOf(layout_)) + "\"";
}

std::size_t FormattedTable::itemWidth(const FormatLayout& layout, std::uint32_t code) {
  return linesUp(layout) ? FormattedTable(layout, 1, 0).item(code).size() : 0;
}

void FormattedTable::head(std::string& out) const {
  switch (layout_.format) {
    case TableFormat::C: out += cHead(layout_, count_); break;
    case TableFormat::Vhdl:
      out += layout_.dec ? vhdlDecHead(layout_, count_) : vhdlHexHead(layout_, count_);
      break;
    case TableFormat::Mif: out += mifHead(layout_, count_); break;
    case TableFormat::Coe: out += coeHead(layout_); break;
    case TableFormat::Mem:
    case TableFormat::Bin: break;
  }
}

void FormattedTable::tail(std::string& out) const {
  switch (layout_.format) {
    case TableFormat::C: out += cTail(layout_); break;
    case TableFormat::Vhdl: out += vhdlTail(layout_); break;
    case TableFormat::Mif: out += "END;\n"; break;
    case TableFormat::Mem:
    case TableFormat::Coe:
    case TableFormat::Bin: break;
  }
}

// An item of an initialiser or aggregate: lines of perLine items, indented,
// separated by ", " and with a "," after every item but the last. A one-item
// VHDL aggregate names its index, as "(x)" is just x in brackets.
void FormattedTable::appendListItem(std::uint32_t code, std::string& out) {
  const std::string text = item(code);
  out += index_ % perLine_ == 0 ? "    " : " ";
  if (layout_.format == TableFormat::Vhdl && count_ == 1) out += "0 => ";
  out.append(widest_ - std::min(widest_, text.size()), ' ');
  out += text;
  const bool last = index_ + 1 == count_;
  if (!last) out += ',';
  if (last || (index_ + 1) % perLine_ == 0) out += '\n';
}

void FormattedTable::append(std::span<const std::uint32_t> codes, std::string& out) {
  const int digits = hexDigitsOf(layout_);
  for (const std::uint32_t code : codes) {
    switch (layout_.format) {
      case TableFormat::C:
      case TableFormat::Vhdl: appendListItem(code, out); break;
      case TableFormat::Mem: out += hex(code, digits) + "\n"; break;
      case TableFormat::Mif:
        out += layout_.dec
                   ? std::to_string(index_) + " : " + std::to_string(valueOf(code, layout_))
                   : hex(static_cast<unsigned>(index_),
                         static_cast<int>(hex(static_cast<unsigned>(count_ - 1), 1).size())) +
                         " : " + hex(code, digits);
        out += ";\n";
        break;
      case TableFormat::Coe:
        // The codes' bit patterns, never negative: memory generators read no
        // minus sign in a memory's vector.
        out += layout_.dec ? std::to_string(code) : hex(code, digits);
        out += index_ + 1 < count_ ? ",\n" : ";\n";
        break;
      case TableFormat::Bin:
        out += static_cast<char>(code & 0xFF);
        if (layout_.word) out += static_cast<char>(code >> 8);
        break;
    }
    ++index_;
  }
}

}  // namespace rovenda::table
