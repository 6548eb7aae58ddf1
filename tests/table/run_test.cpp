#include <gtest/gtest.h>

#include <vector>

#include "table/run.h"

namespace rovenda::table {
namespace {

// Keeps the codes of as many blocks as it is given room for.
class FewBlocks : public TableSink {
 public:
  explicit FewBlocks(int blocks) : blocks_(blocks) {}
  void take(std::span<const double>, std::span<const std::uint32_t> c) override {
    codes.insert(codes.end(), c.begin(), c.end());
    --blocks_;
  }
  bool hasEnough() const override { return blocks_ <= 0; }
  std::vector<std::uint32_t> codes;

 private:
  int blocks_;
};

// A sink that has enough ends the run after the block it took, with no
// failure: the values after it, a failing one among them, are never made.
TEST(TableRunner, EndsWhenTheSinkHasEnough) {
  Fields f;
  f.formula = "1/(X-10000)";  // fails at value 10000
  f.firstX = "0";
  f.lastX = "20000";
  f.count = "20000";
  for (const int blocks : {1, 2}) {
    FewBlocks sink(blocks);
    EXPECT_FALSE(TableRunner().run(f, sink));
    EXPECT_EQ(sink.codes.size(), blocks * TableRunner::BlockSize);
  }
  FewBlocks all(5);
  EXPECT_EQ(TableRunner().run(f, all)->point, 10000);
  EXPECT_EQ(all.codes.size(), 10000u);
}

}  // namespace
}  // namespace rovenda::table
