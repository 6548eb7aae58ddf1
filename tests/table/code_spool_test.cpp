#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/system_calls.h"
#include "table/code_spool.h"

namespace rovenda::table {
namespace {

// Codes that use every bit of their width and differ from their
// neighbours, so that a byte lost, swapped or cut shows.
std::vector<std::uint32_t> codesOf(int bits, std::size_t count) {
  const std::uint32_t mask = bits == 32 ? ~0u : (1u << bits) - 1;
  std::vector<std::uint32_t> codes;
  for (std::size_t i = 0; i < count; ++i) {
    codes.push_back(static_cast<std::uint32_t>(i * 2654435761u + (i >> 3)) & mask);
  }
  if (!codes.empty()) codes.back() = mask;
  return codes;
}

// Every code comes back in order, whether it stayed in memory or went to
// the file, at every width, whatever the blocks it was added in.
TEST(CodeSpool, GivesBackEveryCodeInOrder) {
  for (const int bits : {1, 8, 9, 16, 17, 32}) {
    for (const std::size_t memoryBytes :
         {std::size_t{1}, std::size_t{7}, std::size_t{1000}, CodeSpool::DefaultMemoryBytes}) {
      for (const std::size_t count : {0, 1, 4096, 4097, 20000}) {
        SCOPED_TRACE(testing::Message()
                     << bits << " bits, " << memoryBytes << " bytes held, " << count << " codes");
        const std::vector<std::uint32_t> codes = codesOf(bits, count);
        CodeSpool spool(bits, "", memoryBytes);
        for (std::size_t at = 0; at < codes.size(); at += 3001) {
          spool.add(std::span(codes).subspan(at, std::min<std::size_t>(3001, codes.size() - at)));
        }
        std::vector<std::uint32_t> back;
        std::size_t largestBlock = 0;
        EXPECT_EQ(spool.replay([&](std::span<const std::uint32_t> block) {
          back.insert(back.end(), block.begin(), block.end());
          largestBlock = std::max(largestBlock, block.size());
        }),
                  "");
        EXPECT_EQ(back, codes);
        EXPECT_LE(largestBlock, 4096u);
      }
    }
  }
}

// Codes beyond memory go to the folder given (the working one here), where
// the system makes files without a name there, else to the temporary folder; where neither can
// take them they are said lost, and none come back: a table of them would
// lack some.
TEST(CodeSpool, CodesBeyondMemoryGoToTheFolderGivenOrAreSaidLost) {
  // The temporary folder, as each system names it, is one that does not exist.
  const char* const temporaryNames[] = {"TMPDIR", "TMP", "TEMP"};
  std::vector<std::optional<std::string>> before;
  for (const char* name : temporaryNames) {
    const char* value = std::getenv(name);
    before.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    rovenda::test::setEnvironment(name, "/no/such/folder");
  }
  const std::vector<std::uint32_t> codes = codesOf(16, 1000);
  const auto keep = [&](const std::string& where, std::vector<std::uint32_t>& back) {
    CodeSpool spool(16, where, 100);
    spool.add(codes);
    return spool.replay([&](std::span<const std::uint32_t> block) {
      back.insert(back.end(), block.begin(), block.end());
    });
  };
  std::vector<std::uint32_t> beside, lost;
  const std::string besideReason = keep(".", beside);
  const std::string lostReason = keep("/no/such/folder", lost);
  for (std::size_t i = 0; i < before.size(); ++i) {
    rovenda::test::setEnvironment(temporaryNames[i], before[i]);
  }
  if (rovenda::test::isPosix()) {
    EXPECT_EQ(besideReason, "");
    EXPECT_EQ(beside, codes);
  }
  EXPECT_NE(lostReason, "");
  EXPECT_EQ(lost, std::vector<std::uint32_t>{});
}

}  // namespace
}  // namespace rovenda::table
