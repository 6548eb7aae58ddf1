#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rovenda::table {

// The forms in which a run's codes are written for a toolchain to read.
enum class TableFormat { C, Mem, Vhdl, Mif, Coe, Bin };

struct FormatLayout {
  TableFormat format = TableFormat::C;
  std::string name = "table";  // the C array; the VHDL constant, its type and package
  bool header = false;         // C: a whole header, include guard and <stdint.h>
  int bits = 8;                // of each code, 1 to 32
  bool isSigned = false, dec = false;
  std::int32_t perLine = 16;  // the numbers-per-line value; C and VHDL lines follow the table's
  // The comment that every format but bin starts with, on one line; none
  // when empty. One line of printable text: no line break, no other control
  // character, no backslash at its end.
  std::string recipe;
};

// A run's codes written in a format, a block at a time: the head, which
// tells how many codes follow, the codes, and the tail. C and VHDL line up
// their numbers in columns as wide as the widest of them, which the run's
// codes must tell before the first is written: itemWidth() of each.
//
// Each code is a pattern of `bits` bits; a signed table's codes are two's
// complement patterns. At least one code: no format can say "no values".
class FormattedTable {
 public:
  FormattedTable(const FormatLayout& layout, std::size_t count, std::size_t widestItem);

  // How wide the format writes a code's number before lining it up.
  static std::size_t itemWidth(const FormatLayout& layout, std::uint32_t code);
  // The widest itemWidth() of any code of the layout's bits and sign.
  static std::size_t widestPossibleItem(const FormatLayout& layout);
  // Whether the columns of C or VHDL numbers are as wide as the table's
  // widest number, which only its codes tell; false when every code is
  // written as wide, and in the formats that do not line up.
  static bool columnsDependOnCodes(const FormatLayout& layout);
  // How wide the columns of a line of C or VHDL numbers are, read off its
  // first: the widest item it was written with, when it is such a line; 0
  // otherwise and in the formats that do not line up.
  static std::size_t columnWidthOf(const FormatLayout& layout, std::size_t count,
                                   std::string_view line);

  void head(std::string& out) const;
  void append(std::span<const std::uint32_t> codes, std::string& out);
  void tail(std::string& out) const;

 private:
  // Each writes the code's text at `at` and gives back where it ends.
  char* putCode(std::uint32_t code, char* at);
  char* putListLine(std::uint32_t code, char* at);
  char* putMifLine(std::uint32_t code, char* at) const;
  char* putCoeLine(std::uint32_t code, char* at) const;

  FormatLayout layout_;
  std::size_t count_;
  std::size_t widest_;
  std::size_t perLine_;
  int addressDigits_;       // of a hexadecimal MIF address
  std::size_t index_ = 0;   // of the next code
  std::size_t onLine_ = 0;  // numbers on the list's current line
  std::vector<char> room_;  // where a block's text is made
};

}  // namespace rovenda::table
