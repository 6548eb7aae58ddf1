#include <gtest/gtest.h>

#include <string>

#include "cli/format_runs.h"
#include "support/temp_folder.h"

namespace rovenda::cli::test {
namespace {

// Every case's file holds the codes as little-endian bytes, as many each as
// the width needs (ceil(N/8)), and nothing else.
TEST(BinFormat, BytesAreTheCodesInEveryCase) {
  rovenda::test::TempFolder folder("rovenda-bin-");
  const std::string path = (folder / "table.bin").string();
  for (const FormatCase& c : formatCases(false)) {
    SCOPED_TRACE(c.label());
    std::string expected;
    for (std::int64_t code : runFormat(c, "bin", path)) {
      for (int byte = 0; byte < (c.bits + 7) / 8; ++byte) {
        expected += static_cast<char>((code >> (8 * byte)) & 0xFF);
      }
    }
    EXPECT_TRUE(readFile(path) == expected);
  }
}

}  // namespace
}  // namespace rovenda::cli::test
