#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "cli/format_runs.h"
#include "cli/memory_file_readers.h"
#include "support/temp_folder.h"

namespace rovenda::cli::test {
namespace {

// Every case through the format: the reader finds the run's codes, each
// word of the case's width.
void expectEveryCaseReads(const std::string& format,
                          MemoryImage (*read)(const std::string& text, int width)) {
  rovenda::test::TempFolder folder("rovenda-" + format + "-");
  const std::string path = (folder / ("table." + format)).string();
  for (const FormatCase& c : formatCases(true)) {
    SCOPED_TRACE(c.label());
    const std::vector<std::int64_t> codes = runFormat(c, format, path);
    try {
      const MemoryImage image = read(readFile(path), c.bits);
      EXPECT_EQ(image.width, c.bits);
      EXPECT_TRUE(image.words == std::vector<std::int64_t>(codes.begin(), codes.end()));
    } catch (const std::runtime_error& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// A MIF states its width itself; the reader's result must agree with the case.
MemoryImage readMifOfWidth(const std::string& text, int) { return readMif(text); }

TEST(MemoryFileFormats, MifHoldsTheCodesInEveryCase) {
  expectEveryCaseReads("mif", readMifOfWidth);
}

TEST(MemoryFileFormats, CoeHoldsTheCodesInEveryCase) { expectEveryCaseReads("coe", readCoe); }

}  // namespace
}  // namespace rovenda::cli::test
