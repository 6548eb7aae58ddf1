#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/table_mode.h"

namespace rovenda::cli {
namespace {

struct ModeRun {
  int code;
  std::string out, err;
};

ModeRun tableMode(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runTableMode(args, out, err);
  return {code, out.str(), err.str()};
}

const std::string TryHelp = "try 'rovenda-table --help'\n";

// P input bits make 2^P values at first + i (last - first) / 2^P, the last
// X never reached.
TEST(InputBits, MakeTwoToThePValuesEvenlySpaced) {
  const ModeRun run = tableMode({"--in-bits", "2", "--formula", "X", "--first-x", "10", "--last-x",
                             "18", "--dec", "--output", "-"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "&010, &012, &014, &016, \r\n");
  EXPECT_EQ(tableMode({"--in-bits", "24", "--count", "16777216", "--formula", "0", "--output",
                       "-", "--format", "bin"})
                .out.size(),
            std::size_t{1} << 24)
      << "a count that agrees may be given too";
}

TEST(InputBits, RefusalsSayWhy) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--in-bits", "0"}, "--in-bits: \"0\" is no whole number from 1 to 24\n"},
      {{"--in-bits", "25"}, "--in-bits: \"25\" is no whole number from 1 to 24\n"},
      {{"--in-bits", "8bit"}, "--in-bits: \"8bit\" is no whole number from 1 to 24\n"},
      {{"--in-bits", "8", "--count", "100"},
       "--count 100 disagrees with --in-bits 8, which makes 256 values\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--output", "-"});
    const ModeRun run = tableMode(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, c.error + TryHelp);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace rovenda::cli
