/*
 * Checks the integer codes that the value-range formulas give when run by MathParse engines. Each
 * Path clamps a value with a limit formula and, for signed ranges, wraps negatives into their
 * unsigned code. Path::code sends one value through and returns the single code that reaches the
 * sink. The expected codes show integer results rounding halves to the even neighbour: 2.5 gives 2
 * and 1.5 gives 2.
 */
#include <gtest/gtest.h>

#include <memory>

#include "reference/element_support.h"

namespace rovenda::test {
namespace {

// Each term is a comparison, 1 or 0, times a bound or the value, so at most one term is nonzero:
// 200 gives 1*127 + 0 + 200*0 = 127.
constexpr const char* kSignedByteLimit =
    "((%1>127)*127) + ((%1<(-128))*(-128)) + %1*(%1>=(-128)and%1<=127) ";
// Negatives become 256 plus the value and positives pass; zero makes both terms 0. For example,
// -128 gives 128 and -1 gives 255.
constexpr const char* kSignedByteWrap = "(%1<0)*(256+%1) + (%1>0)*%1 ";
constexpr const char* kSignedWordLimit =
    "((%1>32767)*32767) + ((%1<(-32768))*(-32768)) + %1*(%1>=(-32768)and%1<=32767) ";
constexpr const char* kSignedWordWrap = "(%1<0)*(65536+%1) + (%1>0)*%1 ";
// Values at or below zero match no term and give 0.
constexpr const char* kUnsignedByteLimit = "(%1>255)*255 + ((%1>0)and(%1<=255))*%1 ";
constexpr const char* kUnsignedWordLimit = "(%1>65535)*65535 + ((%1>0)and(%1<=65535))*%1 ";

// One conversion path as the value-range panel wires it: a limit engine,
// optionally followed by a wrap engine, each with two arguments, integer
// results, no argument point linked and Failed left unlinked.
class Path {
 public:
  explicit Path(const char* limit, const char* wrap = nullptr)
      : limit_(box_, settingsFor(limit, 2, MathParse::ResultKind::Integer)) {
    if (wrap == nullptr) {
      limit_.computed.connect(codes_, 0);
      return;
    }
    // Only signed paths get a wrap engine: the limit's integer result goes to the wrap's calculate
    // point, and the wrap's result goes to the sink.
    wrap_ = std::make_unique<MathParse>(box_, settingsFor(wrap, 2, MathParse::ResultKind::Integer));
    limit_.computed.connect(*wrap_, MathParse::CalculatePoint);
    wrap_->computed.connect(codes_, 0);
  }

  // The code that one value turns into; -1 when none was sent.
  std::int32_t code(const Value& v) {
    // Cleared first so the count below covers only this value.
    codes_.values.clear();
    limit_.input(MathParse::CalculatePoint, v);
    // gtest streams the message only when the check fails, so front() reads a box that exists.
    EXPECT_TRUE(box_.shown.empty()) << box_.shown.front().text;
    EXPECT_EQ(codes_.values.size(), 1u);
    // Any count other than one yields -1 instead of indexing codes_.
    return codes_.values.size() == 1 ? codes_.values[0].integer : -1;
  }

 private:
  RecordingMessageBox box_;
  MathParse limit_;
  std::unique_ptr<MathParse> wrap_;
  Sink codes_;
};

TEST(RangeFormulas, WorkedCasesOfTheFourPaths) {
  Path unsignedByte(kUnsignedByteLimit);
  Path signedByte(kSignedByteLimit, kSignedByteWrap);
  Path unsignedWord(kUnsignedWordLimit);
  Path signedWord(kSignedWordLimit, kSignedWordWrap);
  const struct {
    double v;
    std::int32_t unsignedByte, signedByte, unsignedWord, signedWord;
  } cases[] = {
      {300.7, 255, 127, 301, 301},
      {128.0, 128, 127, 128, 128},
      {2.5, 2, 2, 2, 2},
      {-3.2, 0, 253, 0, 65533},
      {-200, 0, 128, 0, 65336},
      {70000, 255, 127, 65535, 32767},
      {-40000, 0, 128, 0, 32768},
      {255.3, 255, 127, 255, 255},
      {254.6, 255, 127, 255, 255},
      {254.5, 254, 127, 254, 254},
      {0.5, 0, 0, 0, 0},
      {0.3, 0, 0, 0, 0},
      {-0.5, 0, 0, 0, 0},
      {-1.5, 0, 254, 0, 65534},
      {1.5, 2, 2, 2, 2},
      {-128, 0, 128, 0, 65408},
      {127.5, 128, 127, 128, 128},
      {65535.5, 255, 127, 65535, 32767},
      {-32768.5, 0, 128, 0, 32768},
      {1e300, 255, 127, 65535, 32767},
  };
  // Each value goes through all four paths. For example, -200 gives 0 unsigned, 128 as a wrapped
  // byte (-128 + 256) and 65536 - 200 = 65336 as a word.
  for (const auto& c : cases) {
    const Value v = Value::ofReal(c.v);
    EXPECT_EQ(unsignedByte.code(v), c.unsignedByte) << c.v;
    EXPECT_EQ(signedByte.code(v), c.signedByte) << c.v;
    EXPECT_EQ(unsignedWord.code(v), c.unsignedWord) << c.v;
    EXPECT_EQ(signedWord.code(v), c.signedWord) << c.v;
  }
}

// The limits alone, as the edge cases of the formula language give them.
TEST(RangeFormulas, LimitsAlone) {
  Path signedByteLimit(kSignedByteLimit);
  Path unsignedByteLimit(kUnsignedByteLimit);
  // The wrap formula used alone as a limit: -1 gives 256 - 1 = 255.
  Path signedByteWrap(kSignedByteWrap);
  const struct {
    Path* path;
    Value v;
    std::int32_t code;
  } cases[] = {
      {&signedByteLimit, Value::ofInteger(200), 127},
      {&signedByteLimit, Value::ofInteger(-300), -128},
      {&signedByteLimit, Value::ofInteger(-128), -128},
      {&signedByteLimit, Value::ofInteger(5), 5},
      {&unsignedByteLimit, Value::ofInteger(300), 255},
      {&unsignedByteLimit, Value::ofInteger(-5), 0},
      {&unsignedByteLimit, Value::ofInteger(17), 17},
      {&unsignedByteLimit, Value::ofInteger(200), 200},
      {&unsignedByteLimit, Value::ofString("17"), 17},
      {&signedByteWrap, Value::ofInteger(-1), 255},
      {&signedByteWrap, Value::ofInteger(0), 0},
  };
  // A string value such as "17" is read as the number 17.
  for (const auto& c : cases) {
    EXPECT_EQ(c.path->code(c.v), c.code) << c.v.toText();
  }
}

}  // namespace
}  // namespace rovenda::test
