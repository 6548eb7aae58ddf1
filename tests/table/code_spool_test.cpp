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
        CodeSpool spool(bits, memoryBytes);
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

// Codes that cannot go to the temporary file are said lost, and none come
// back: a table of them would lack some.
TEST(CodeSpool, CodesThatCannotBeKeptAreSaidLost) {
  const char* const before = std::getenv("TMPDIR");
  rovenda::test::setEnvironment("TMPDIR", "/no/such/folder");
  CodeSpool spool(16, 100);
  spool.add(codesOf(16, 1000));
  std::size_t given = 0;
  const std::string lost =
      spool.replay([&](std::span<const std::uint32_t> block) { given += block.size(); });
  rovenda::test::setEnvironment("TMPDIR",
                                before ? std::optional<std::string>(before) : std::nullopt);
  EXPECT_NE(lost, "");
  EXPECT_EQ(given, 0u);
}

}  // namespace
}  // namespace rovenda::table
