#include "table/formats.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "table/codes.h"
#include "table/lines.h"

namespace rovenda::table {
namespace {

int hexDigitsOf(const FormatLayout& layout) { return table::hexDigitsOf(layout.bits); }

std::int64_t valueOf(std::uint32_t code, const FormatLayout& layout) {
  return numberOfCode(code, layout.bits, layout.isSigned);
}

// The writers of a number's text below put it at `at` and give back where it
// ends; the caller has made room.

// A text of a known length, copied without a call.
template <std::size_t Size>
char* putText(char* at, const char (&text)[Size]) {
  std::memcpy(at, text, Size - 1);
  return at + Size - 1;
}

// `digits` upper-case hexadecimal digits of the number's low bits.
char* putHex(char* at, std::uint64_t number, int digits) {
  writeHexDigits(number, at + digits, digits);
  return at + digits;
}

char* putDecimal(char* at, std::int64_t number) { return std::to_chars(at, at + 24, number).ptr; }

// How many hexadecimal digits a number takes, at least one.
int hexDigitCount(std::uint64_t number) {
  int digits = 1;
  for (; number > 0xF; number >>= 4) ++digits;
  return digits;
}

// The smallest of C's exact-width types that holds the codes' numbers.
std::string cType(const FormatLayout& layout) {
  const int width = layout.bits <= 8 ? 8 : layout.bits <= 16 ? 16 : 32;
  return (layout.isSigned ? "int" : "uint") + std::to_string(width) + "_t";
}

constexpr std::int64_t Lowest32 = -(std::int64_t{1} << 31);

// A number in C. The lowest 32-bit one is written as <stdint.h> writes
// INT32_MIN: a literal 2147483648 (0x80000000) is no int, and its negation
// no longer fits int32_t.
char* putCNumber(char* at, std::int64_t value, const FormatLayout& layout) {
  if (value == Lowest32) {
    return layout.dec ? putText(at, "(-2147483647 - 1)") : putText(at, "(-0x7FFFFFFF - 1)");
  }
  if (layout.dec) return putDecimal(at, value);
  at = value < 0 ? putText(at, "-0x") : putText(at, "0x");
  return putHex(at, static_cast<std::uint64_t>(value < 0 ? -value : value), hexDigitsOf(layout));
}

// A VHDL bit string of exactly `bits` bits: hexadecimal when the bits make
// whole digits, else binary (sized hexadecimal literals need VHDL-2008).
char* putVhdlBits(char* at, std::uint32_t code, int bits) {
  if (bits % 4 == 0) {
    at = putHex(putText(at, "x\""), code, bits / 4);
  } else {
    at = putText(at, "b\"");
    for (int bit = bits - 1; bit >= 0; --bit) *at++ = static_cast<char>('0' + ((code >> bit) & 1u));
  }
  *at++ = '"';
  return at;
}

// A VHDL integer; the lowest 32-bit one as an expression, since 2147483648
// is beyond integer'high.
char* putVhdlInteger(char* at, std::int64_t value) {
  return value == Lowest32 ? putText(at, "-2147483647 - 1") : putDecimal(at, value);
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
char* putListItem(char* at, std::uint32_t code, const FormatLayout& layout) {
  if (layout.format == TableFormat::C) return putCNumber(at, valueOf(code, layout), layout);
  if (layout.dec) return putVhdlInteger(at, valueOf(code, layout));
  return putVhdlBits(at, code, layout.bits);
}

// Room for the longest number putListItem() writes (a 32-bit binary VHDL
// string is 35 bytes); the spaces before a list's number, written this many
// at a time; and room for the most that one code's line writes, its padding
// beyond those spaces left out.
constexpr std::size_t LongestItem = 40;
constexpr std::size_t ShortPadding = 8;
constexpr std::size_t LongestLine = LongestItem + ShortPadding + 16;

// What starts each line of a list, and the index that a one-item VHDL
// aggregate names, as "(x)" is just x in brackets.
constexpr char ListIndent[] = "    ";
constexpr char OnlyIndex[] = "0 => ";

bool namesItsIndex(const FormatLayout& layout, std::size_t count) {
  return layout.format == TableFormat::Vhdl && count == 1;
}

}  // namespace

FormattedTable::FormattedTable(const FormatLayout& layout, std::size_t count,
                               std::size_t widestItem)
    : layout_(layout),
      count_(count),
      widest_(widestItem),
      perLine_(numbersPerLine(layout.perLine)),
      addressDigits_(hexDigitCount(count == 0 ? 0 : count - 1)) {}

std::size_t FormattedTable::itemWidth(const FormatLayout& layout, std::uint32_t code) {
  char item[LongestItem];
  return linesUp(layout) ? static_cast<std::size_t>(putListItem(item, code, layout) - item) : 0;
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

bool FormattedTable::columnsDependOnCodes(const FormatLayout& layout) {
  // Zero is the narrowest number in every layout.
  return itemWidth(layout, 0) != widestPossibleItem(layout);
}

std::size_t FormattedTable::columnWidthOf(const FormatLayout& layout, std::size_t count,
                                          std::string_view line) {
  const std::string_view indent = ListIndent, index = OnlyIndex;
  if (!linesUp(layout) || !line.starts_with(indent)) return 0;
  line.remove_prefix(indent.size());
  if (namesItsIndex(layout, count)) {
    if (!line.starts_with(index)) return 0;
    line.remove_prefix(index.size());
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
char* FormattedTable::putListLine(std::uint32_t code, char* at) {
  at = onLine_ == 0 ? putText(at, ListIndent) : putText(at, " ");
  if (namesItsIndex(layout_, count_)) at = putText(at, OnlyIndex);
  // The number goes to a scratch line and is moved with its slack in one
  // copy of a fixed size: the room past a line takes it.
  char item[LongestItem];
  const std::size_t width = static_cast<std::size_t>(putListItem(item, code, layout_) - item);
  const std::size_t padding = widest_ - std::min(widest_, width);
  std::memset(at, ' ', ShortPadding);
  if (padding > ShortPadding) std::memset(at, ' ', padding);
  at += padding;
  std::memcpy(at, item, LongestItem);
  at += width;
  const bool last = index_ + 1 == count_;
  if (!last) *at++ = ',';
  if (++onLine_ == perLine_) onLine_ = 0;
  if (last || onLine_ == 0) *at++ = '\n';
  return at;
}

// Intel's memory initialisation file: "ADDRESS : DATA;", both hexadecimal,
// the address as wide as the last one's, or both decimal.
char* FormattedTable::putMifLine(std::uint32_t code, char* at) const {
  if (layout_.dec) {
    at = putText(putDecimal(at, static_cast<std::int64_t>(index_)), " : ");
    at = putDecimal(at, valueOf(code, layout_));
  } else {
    at = putText(putHex(at, index_, addressDigits_), " : ");
    at = putHex(at, code, hexDigitsOf(layout_));
  }
  return putText(at, ";\n");
}

// Xilinx's coefficients: the codes' bit patterns, never negative (memory
// generators read no minus sign in a memory's vector), a "," after each but
// the last, which ends the vector with ";".
char* FormattedTable::putCoeLine(std::uint32_t code, char* at) const {
  at = layout_.dec ? putDecimal(at, code) : putHex(at, code, hexDigitsOf(layout_));
  return index_ + 1 < count_ ? putText(at, ",\n") : putText(at, ";\n");
}

char* FormattedTable::putCode(std::uint32_t code, char* at) {
  switch (layout_.format) {
    case TableFormat::C:
    case TableFormat::Vhdl: return putListLine(code, at);
    case TableFormat::Mem: return putText(putHex(at, code, hexDigitsOf(layout_)), "\n");
    case TableFormat::Mif: return putMifLine(code, at);
    case TableFormat::Coe: return putCoeLine(code, at);
    case TableFormat::Bin:
      // Little-endian bytes, as many as the bits fill.
      for (int shift = 0; shift < layout_.bits; shift += 8) {
        *at++ = static_cast<char>((code >> shift) & 0xFF);
      }
      return at;
  }
  return at;
}

void FormattedTable::append(std::span<const std::uint32_t> codes, std::string& out) {
  // Room for the longest line of every code, made once for the largest
  // block, so that no byte is cleared or moved but once into `out`.
  room_.resize(std::max(room_.size(), codes.size() * (LongestLine + widest_)));
  char* at = room_.data();
  for (const std::uint32_t code : codes) {
    at = putCode(code, at);
    ++index_;
  }
  out.append(room_.data(), static_cast<std::size_t>(at - room_.data()));
}

}  // namespace rovenda::table
