#pragma once

#include <gtest/gtest.h>

#include "support/reference/value.h"

namespace rovenda::test {

// Checks every part of a value, not only its text.
inline void expectSameValue(const Value& actual, const Value& expected) {
  EXPECT_EQ(actual.type, expected.type);
  EXPECT_EQ(actual.integer, expected.integer);
  EXPECT_EQ(actual.string, expected.string);
  EXPECT_EQ(actual.real, expected.real);
  EXPECT_EQ(actual.next, expected.next);
  EXPECT_EQ(actual.array, expected.array);
  EXPECT_EQ(actual.matrix, expected.matrix);
}

}  // namespace rovenda::test
