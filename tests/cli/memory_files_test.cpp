#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/format_runs.h"
#include "cli/memory_file_readers.h"
#include "cli/table_mode.h"
#include "table/recipe.h"

namespace rovenda::cli::test {
namespace {

const std::string fixtures = ROVENDA_CLI_FIXTURES;

// The readers first, on files in the vendors' own styles that use what the
// grammars allow and the exporter never writes.

TEST(MemoryFileReaders, MifReaderTakesCommentsRangesAndRunsOfWords) {
  const MemoryImage image = readMif(
      "% a comment\n  over two lines %\n-- and one of a line\n"
      "WIDTH = 4;  -- bits a word\nDEPTH = 10;\nADDRESS_RADIX = HEX;\nDATA_RADIX = BIN;\n"
      "CONTENT\nBEGIN\n  0 : 0001;\n  1 : 0010 0011 0100;  -- three addresses\n"
      "  [4..9] : 1111 1010;\nEND;\n");
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.words, (std::vector<std::int64_t>{1, 2, 3, 4, 15, 10, 15, 10, 15, 10}));
}

TEST(MemoryFileReaders, MifReaderRejectsFaultyFiles) {
  const std::string header = "DEPTH = 2;\nWIDTH = 8;\nADDRESS_RADIX = UNS;\nDATA_RADIX = ";
  const char* const faults[] = {
      "UNS;\nCONTENT BEGIN\n0 : 1;\nEND;\n",            // address 1 not set
      "UNS;\nCONTENT BEGIN\n0 : 1 2 3;\nEND;\n",        // beyond the depth
      "UNS;\nCONTENT BEGIN\n0 : 256;\n1 : 0;\nEND;\n",  // too wide
      "UNS;\nCONTENT BEGIN\n0 : -1;\n1 : 0;\nEND;\n",   // a sign in unsigned
      "DEC;\nCONTENT BEGIN\n0 : -129 0;\nEND;\n",       // below the signed range
      "HEX;\nCONTENT BEGIN\n0 : 1G 0;\nEND;\n",         // no hex digit
      "HEX;\nCONTENT BEGIN\n0 : 1 0\nEND;\n",           // no ";"
      "HEX;\nCONTENT BEGIN\n0 : 1 0;\n",                // no END
  };
  for (const char* fault : faults) {
    EXPECT_THROW(readMif(header + fault), std::runtime_error) << fault;
  }
}

TEST(MemoryFileReaders, CoeReaderTakesCommentsBlanksAndAnyCase) {
  const MemoryImage image = readCoe(
      "; a comment line\nMemory_Initialization_Radix = 2;  ; two's digits\n"
      "MEMORY_INITIALIZATION_VECTOR = 0001 0010,\n0011,0100 ;\nignored=1;\n",
      4);
  EXPECT_EQ(image.words, (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_THROW(readCoe("memory_initialization_radix=16;\nmemory_initialization_vector=1F;\n", 4),
               std::runtime_error);
  EXPECT_THROW(readCoe("memory_initialization_radix=10;\nmemory_initialization_vector=-1;\n", 8),
               std::runtime_error);
  EXPECT_THROW(readCoe("memory_initialization_vector=1;\nmemory_initialization_radix=10;\n", 8),
               std::runtime_error);
}

// One exported file each, written out by hand in the shape of the vendors'
// documented examples.

// The file the options make, less its first line, which must be the recipe
// of the options after the format's comment mark.
std::string exported(const std::vector<std::string>& args, const std::string& mark) {
  std::ostringstream out, err;
  EXPECT_EQ(runTableMode(args, out, err), 0) << err.str();
  const std::string text = out.str();
  const std::size_t lineEnd = text.find('\n') + 1;
  EXPECT_EQ(text.substr(0, lineEnd), mark + recipeText(args) + "\n");
  return text.substr(lineEnd);
}

TEST(MemoryFileFixtures, SignedDecimalMif) {
  const std::string mif = exported({"--format", "mif", "--output", "-", "--signed", "--dec",
                                    "--formula", "K*sin(X)", "--k", "127", "--count", "8"},
                                   "-- ");
  EXPECT_EQ(mif, readFile(fixtures + "/signed_sine.mif"));
  EXPECT_EQ(readMif(mif).words, (std::vector<std::int64_t>{0, 90, 127, 90, 0, 166, 129, 166}));
}

TEST(MemoryFileFixtures, HexCoe) {
  const std::string coe = exported({"--format", "coe", "--output", "-", "--count", "8"}, "; ");
  EXPECT_EQ(coe, readFile(fixtures + "/sine.coe"));
  EXPECT_EQ(readCoe(coe, 8).words, (std::vector<std::int64_t>{128, 219, 255, 219, 128, 37, 0, 37}));
}

}  // namespace
}  // namespace rovenda::cli::test
