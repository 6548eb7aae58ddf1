#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "format_layouts.h"
#include "table/formats.h"

namespace rovenda::table {
namespace {

// The layouts that line their numbers up, in every radix and sign, at
// widths whose every code can be tried.
std::vector<FormatLayout> listLayouts() {
  return test::layoutsOf({TableFormat::C, TableFormat::Vhdl}, {1, 3, 4, 7, 8, 10, 16});
}

std::string labelOf(const FormatLayout& l) {
  return std::string(l.format == TableFormat::C ? "c " : "vhdl ") + std::to_string(l.bits) +
         (l.isSigned ? " signed" : " unsigned") + (l.dec ? " DEC" : " HEX");
}

TEST(FormattedTable, WidestPossibleItemIsTheWidestOfEveryCode) {
  for (const FormatLayout& layout : listLayouts()) {
    std::size_t widest = 0, narrowest = ~std::size_t{0};
    for (std::uint32_t code = 0; code < (1u << layout.bits); ++code) {
      widest = std::max(widest, FormattedTable::itemWidth(layout, code));
      narrowest = std::min(narrowest, FormattedTable::itemWidth(layout, code));
    }
    EXPECT_EQ(FormattedTable::widestPossibleItem(layout), widest) << labelOf(layout);
    EXPECT_EQ(FormattedTable::columnsDependOnCodes(layout), narrowest < widest) << labelOf(layout);
  }
  FormatLayout word32;
  word32.bits = 32;
  word32.isSigned = true;
  EXPECT_EQ(FormattedTable::widestPossibleItem(word32), std::string("(-0x7FFFFFFF - 1)").size());
}

// The columns' width read off a line of numbers is the width it was
// written with, whatever its items; a line of another format tells none.
TEST(FormattedTable, ColumnWidthIsReadOffALineOfNumbers) {
  for (FormatLayout layout : listLayouts()) {
    layout.perLine = 3;
    for (const std::size_t count : {1, 5}) {
      const std::size_t width = FormattedTable::widestPossibleItem(layout) + 2;
      FormattedTable table(layout, count, width);
      std::string lines;
      const std::vector<std::uint32_t> codes(count, 1);
      table.append(codes, lines);
      EXPECT_EQ(FormattedTable::columnWidthOf(layout, count, lines), width) << labelOf(layout);
    }
  }
  FormatLayout mem;
  mem.format = TableFormat::Mem;
  EXPECT_EQ(FormattedTable::columnWidthOf(mem, 4, "    0x01,\n"), 0u);
}

}  // namespace
}  // namespace rovenda::table
