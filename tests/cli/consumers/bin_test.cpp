#include <gtest/gtest.h>

#include <string>

#include "cli/format_runs.h"
#include "elements/temp_folder.h"

namespace rovenda::cli::test {
namespace {

// Every case's file holds the codes as little-endian bytes, one or two each,
// and nothing else.
TEST(BinFormat, BytesAreTheCodesInEveryCase) {
  rovenda::test::TempFolder folder("rovenda-bin-");
  const std::string path = (folder / "table.bin").string();
  for (const FormatCase& c : formatCases(false)) {
    SCOPED_TRACE(c.label());
    std::string expected;
    for (int code : runFormat(c, "bin", path)) {
      expected += static_cast<char>(code & 0xFF);
      if (c.word) expected += static_cast<char>(code >> 8);
    }
    EXPECT_TRUE(readFile(path) == expected);
  }
}

}  // namespace
}  // namespace rovenda::cli::test
