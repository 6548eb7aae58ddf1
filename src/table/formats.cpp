#include "table/formats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "table/codes.h"
#include "table/lines.h"

namespace rovenda::table {
namespace {

int hexDigitsOf(const FormatLayout& layout) { return table::hexDigitsOf(layout.bits); }

std::int64_t valueOf(std::uint32_t code, const FormatLayout& layout) {
  return numberOfCode(code, layout.bits, layout.isSigned);
}

std::string hex(std::uint64_t number, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(number));
  return text;
}

// The smallest of C's exact-width types that holds the codes' numbers.
std::string cType(const FormatLayout& layout) {
  const int width = layout.bits <= 8 ? 8 : layout.bits <= 16 ? 16 : 32;
  return (layout.isSigned ? "int" : "uint") + std::to_string(width) + "_t";
}

// A number in C. The lowest 32-bit one is written as <stdint.h> writes
// INT32_MIN: a literal 2147483648 (0x80000000) is no int, and its negation
// no longer fits int32_t.
std::string cNumber(std::int64_t value, const FormatLayout& layout) {
  if (value == -(std::int64_t{1} << 31))
    return layout.dec ? "(-2147483647 - 1)" : "(-0x7FFFFFFF - 1)";
  if (layout.dec) return std::to_string(value);
  return (value < 0 ? "-0x" : "0x") +
         hex(static_cast<std::uint64_t>(value < 0 ? -value : value), hexDigitsOf(layout));
}

// A VHDL bit string of exactly `bits` bits: hexadecimal when the bits make
// whole digits, else binary (sized hexadecimal literals need VHDL-2008).
std::string vhdlBits(std::uint32_t code, int bits) {
  if (bits % 4 == 0) return "x\"" + hex(code, bits / 4) + "\"";
  std::string digits = "b\"";
  for (int bit = bits - 1; bit >= 0; --bit) digits += static_cast<char>('0' + ((code >> bit) & 1u));
  return digits + "\"";
}

// A VHDL integer; the lowest 32-bit one as an expression, since 2147483648
// is beyond integer'high.
std::string vhdlInteger(std::int64_t value) {
  return value == -(std::int64_t{1} << 31) ? "-2147483647 - 1" : std::to_string(value);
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
  const std::string array =
      "static const " + cType(layout) + " " + layout.name + "[" + std::to_string(count) + "] = {\n";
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
         ") of " + word + "(" + std::to_string(layout.bits - 1) + " downto 0);\n";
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
         "(numbers(i), " + std::to_string(layout.bits) +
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
  return "DEPTH = " + std::to_string(count) + ";\nWIDTH = " + std::to_string(layout.bits) +
         ";\nADDRESS_RADIX = " + (layout.dec ? "UNS" : "HEX") + ";\nDATA_RADIX = " + dataRadix +
         ";\nCONTENT\nBEGIN\n";
}

// Xilinx's coefficient file: radix 16, or 10 with DEC, one value a line.
std::string coeHead(const FormatLayout& layout) {
  return std::string("memory_initialization_radix=") + (layout.dec ? "10" : "16") +
         ";\nmemory_initialization_vector=\n";
}

// What starts a comment line in a format; none in bin.
std::string_view commentMark(TableFormat format) {
  switch (format) {
    case TableFormat::C:
    case TableFormat::Mem: return "// ";
    case TableFormat::Vhdl:
    case TableFormat::Mif: return "-- ";
    case TableFormat::Coe: return "; ";
    case TableFormat::Bin: return "";
  }
  return "";
}

std::string comment(const FormatLayout& layout) {
  const std::string_view mark = commentMark(layout.format);
  if (layout.recipe.empty() || mark.empty()) return "";
  return std::string(mark) + layout.recipe + "\n";
}

bool linesUp(const FormatLayout& layout) {
  return layout.format == TableFormat::C || layout.format == TableFormat::Vhdl;
}

// The number of a C or VHDL list.
std::string listItem(const FormatLayout& layout, std::uint32_t code) {
  if (layout.format == TableFormat::C) return cNumber(valueOf(code, layout), layout);
  if (layout.dec) return vhdlInteger(valueOf(code, layout));
  return vhdlBits(code, layout.bits);
}

// What starts each line of a list, and the index that a one-item VHDL
// aggregate names, as "(x)" is just x in brackets.
constexpr std::string_view ListIndent = "    ";
constexpr std::string_view OnlyIndex = "0 => ";

bool namesItsIndex(const FormatLayout& layout, std::size_t count) {
  return layout.format == TableFormat::Vhdl && count == 1;
}

}  // namespace

FormattedTable::FormattedTable(const FormatLayout& layout, std::size_t count,
                               std::size_t widestItem)
    : layout_(layout),
      count_(count),
      widest_(widestItem),
      perLine_(numbersPerLine(layout.perLine)) {}

std::size_t FormattedTable::itemWidth(const FormatLayout& layout, std::uint32_t code) {
  return linesUp(layout) ? listItem(layout, code).size() : 0;
}

std::size_t FormattedTable::widestPossibleItem(const FormatLayout& layout) {
  // A number is written the wider the further it is from zero, so the
  // widest is at an end of the codes' range, signed or unsigned.
  const std::uint32_t all = layout.bits == 32 ? ~0u : (1u << layout.bits) - 1;
  const std::uint32_t sign = 1u << (layout.bits - 1);
  std::size_t widest = 0;
  for (const std::uint32_t code : {0u, all, sign, sign - 1}) {
    widest = std::max(widest, itemWidth(layout, code));
  }
  return widest;
}

std::size_t FormattedTable::columnWidthOf(const FormatLayout& layout, std::size_t count,
                                          std::string_view line) {
  if (!linesUp(layout) || !line.starts_with(ListIndent)) return 0;
  line.remove_prefix(ListIndent.size());
  if (namesItsIndex(layout, count)) {
    if (!line.starts_with(OnlyIndex)) return 0;
    line.remove_prefix(OnlyIndex.size());
  }
  return std::min(line.find_first_of(",\r\n"), line.size());
}

void FormattedTable::head(std::string& out) const {
  out += comment(layout_);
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
// separated by ", " and with a "," after every item but the last.
void FormattedTable::appendListItem(std::uint32_t code, std::string& out) {
  const std::string text = listItem(layout_, code);
  out += index_ % perLine_ == 0 ? ListIndent : " ";
  if (namesItsIndex(layout_, count_)) out += OnlyIndex;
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
        for (int shift = 0; shift < layout_.bits; shift += 8) {
          out += static_cast<char>((code >> shift) & 0xFF);
        }
        break;
    }
    ++index_;
  }
}

}  // namespace rovenda::table
