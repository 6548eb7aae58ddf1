#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>

#include "formula_support.h"
#include "support/differential.h"

namespace rovenda::test {
namespace {

constexpr std::size_t kOneMegabyte = 1 << 20;

// Runs `work` on a thread whose stack has `bytes` bytes, as a thread of a
// program with a small stack would.
void onThreadWithStack(std::size_t bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
  pthread_t thread;
  auto run = [](void* w) -> void* {
    (*static_cast<const std::function<void()>*>(w))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

std::string repeated(std::string_view piece, int times) {
  std::string s;
  s.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// `depth` openings around "1", each closed again.
std::string nested(std::string_view opening, std::string_view closing, int depth) {
  return repeated(opening, depth) + "1" + repeated(closing, depth);
}

struct NestingShape {
  const char* opening;
  const char* closing;
  int bracket;  // index of the bracket within the opening
};

// Every way to nest one level at a time: brackets, signs, "~" and "not" in
// front of brackets, first and later function arguments. Each shape gives 1
// at an even depth.
constexpr NestingShape kShapes[] = {
    {"(", ")", 0},    {"-(", ")", 1},      {"~(", ")", 1},        {"not(", ")", 3},
    {"abs(", ")", 3}, {"min(2, ", ")", 3}, {"round(", ", 1)", 5},
};

TEST(Nesting, UpToTheLimitEvaluatesOnAOneMegabyteStack) {
  onThreadWithStack(kOneMegabyte, [] {
    for (const NestingShape& shape : kShapes) {
      const std::string text = nested(shape.opening, shape.closing, kMaxNesting);
      const Outcome o = attempt(text);
      EXPECT_TRUE(o.ok && o.value == 1) << shape.opening << " gave " << o;
      // compiled too, and at one level more, where it fails
      for (const std::string& t : {text, "(" + text + ")"}) {
        const differential::Settings alone{0, 0, 1.0};
        EXPECT_EQ(differential::compiled(withEndMarker(t), alone),
                  differential::onePass(withEndMarker(t), alone))
            << shape.opening;
      }
    }
  });
}

TEST(Nesting, BeyondTheLimitIsACalculationFailureOnTheOpeningThatGoesTooDeep) {
  for (const NestingShape& shape : kShapes) {
    const std::string text = nested(shape.opening, shape.closing, kMaxNesting + 1);
    const Outcome o = attempt(text);
    const int lastOpening = kMaxNesting * static_cast<int>(std::string_view(shape.opening).size());
    EXPECT_FALSE(o.ok) << shape.opening;
    EXPECT_EQ(o.kind, ErrorKind::Calculation) << shape.opening;
    EXPECT_EQ(o.offset, lastOpening + shape.bracket) << shape.opening;
  }
}

TEST(Nesting, TheLongestTextFullOfBracketsFailsWithoutExhaustingTheStack) {
  onThreadWithStack(kOneMegabyte, [] {
    const int depth = (kMaxFormulaLength - 1) / 2;
    const Outcome o = attempt(nested("(", ")", depth));
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.kind, ErrorKind::Calculation);
    EXPECT_EQ(o.offset, kMaxNesting);
  });
}

TEST(Nesting, HundredThousandBracketsAreRefusedAsTooLong) {
  onThreadWithStack(kOneMegabyte, [] {
    for (const char* opening : {"(", "~(", "-("}) {
      const Outcome o = attempt(nested(opening, ")", 100'000));
      EXPECT_FALSE(o.ok);
      EXPECT_EQ(o.kind, ErrorKind::Syntax);
      EXPECT_EQ(o.offset, 0);
    }
  });
}

TEST(TextLength, LongestTextIsEvaluatedAndOneMoreCharacterIsRefusedAtTheStart) {
  const std::string longest = "1 " + repeated("+1", (kMaxFormulaLength - 2) / 2);
  ASSERT_EQ(longest.size(), static_cast<std::size_t>(kMaxFormulaLength));
  const Outcome o = attempt(longest);
  EXPECT_TRUE(o.ok) << o;
  EXPECT_EQ(o.value, 1 + (kMaxFormulaLength - 2) / 2);

  const Outcome tooLong = attempt(longest + " ");
  EXPECT_FALSE(tooLong.ok);
  EXPECT_EQ(tooLong.kind, ErrorKind::Syntax);
  EXPECT_EQ(tooLong.offset, 0);
}

}  // namespace
}  // namespace rovenda::test
