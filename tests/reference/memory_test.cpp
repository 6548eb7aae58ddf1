/*
 * Checks that a Memory cell hands out its starting value until a write at point 0 replaces it,
 * type included.
 */
#include "support/reference/memory.h"

#include <gtest/gtest.h>

namespace rovenda {
namespace {

TEST(Memory, GivesItsInitialValueUntilWritten) {
  Memory cell(Value::ofString("X"));
  EXPECT_EQ(cell.data(0, Value{}).string, "X");
  EXPECT_EQ(cell.data(0, Value{}).type, ValueType::String);

  cell.input(0, Value::ofInteger(4));
  const Value read = cell.data(0, Value{});
  EXPECT_EQ(read.type, ValueType::Integer);
  EXPECT_EQ(read.integer, 4);
  // Reads at any point but 0 give no value here, as point 1 shows.
  EXPECT_TRUE(cell.data(1, Value{}).isNoValue());
}

}  // namespace
}  // namespace rovenda
