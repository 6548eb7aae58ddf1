/*
 * Checks the exact values the formula evaluator gives for hand-worked texts: operators, relations,
 * integer and shift operators, literals, constants, functions in radians and degrees, rounding,
 * huge and edge arguments, brackets and the previous result. The fixture derives from OnEachPath,
 * so each TEST_P runs once for every path in kPaths through the instantiation at the end.
 * expectValues hands each text to attempt, which appends the end marker and evaluates it with a
 * StandaloneHost built on the given angle factor. Values are compared with ==, so a result one
 * unit off in the last place fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula_support.h"

namespace rovenda::test {
namespace {

struct ValueCase {
  const char* text;
  double value;
};

constexpr double kPiValue = 3.141592653589793;
// The product and quotient are formed in long double and only then rounded to double, so this need
// not equal 3 * kPiValue / 4 computed in double.
const double kThreeQuarterPi =
    static_cast<double>(3.0L * 3.14159265358979323846264338327950288L / 4.0L);

class EvaluatorValues : public OnEachPath {
 protected:
  // angleFactor 1.0 means radians; FunctionsInDegrees passes kDegree. A case passes only if it
  // succeeded and equals the expected double exactly, so a NaN result never passes.
  void expectValues(std::initializer_list<ValueCase> cases, double angleFactor = 1.0) const {
    for (const ValueCase& c : cases) {
      const Outcome o = attempt(c.text, angleFactor);
      // The message prints the Outcome through its operator<<: the value, or the failure kind and
      // token offset.
      EXPECT_TRUE(o.ok && o.value == c.value)
          << "«" << c.text << "» gave " << o << ", expected " << c.value;
    }
  }
};

TEST_P(EvaluatorValues, OperatorsAndPrecedence) {
  // -2^2 = -4 shows the sign applies after ^. 2^3^2 = 64 is (2^3)^2, so ^ groups from the left.
  // 2^1<<2 = 16 equals 2^(1<<2).
  expectValues({
      {"-2^2", -4},
      {"2^3^2", 64},
      {"(-2)^3", -8},
      {"0^0.5", 0},
      {"2^(-1)", 0.5},
      {"2*(-3)", -6},
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"10-4-3", 3},
      {"12/4/3", 1},
      {"+5", 5},
      {"-1&3", -1},
      {"2^1<<2", 16},
      {"1+2&3", 3},
      {"2^0.5", 1.4142135623730951},
      {"(-2)^(-2)", 0.25},
      {"3^40", 12157665459056928801.0},
      {"2^(-2147483648)", 0},
      {"(-1)^(-2147483648)", 1},
      {"1^4294967297", 1},  // beyond 32 bits an exponent goes through exp and ln
  });
}

TEST_P(EvaluatorValues, RelationsAndLogic) {
  // Chains of relations hold only if each neighbouring pair holds. not 1 = 2 gives 1, so not takes
  // the whole relation. Any nonzero operand counts as true, and results are 0 or 1. Keywords
  // ignore case and need no space after a number.
  expectValues({
      {"3 > 2 > 1", 1},
      {"3 < 2 < 5", 0},
      {"1 < 2 <= 2 >= 1", 1},
      {"not 0", 1},
      {"not 5", 0},
      {"not 1 = 2", 1},
      {"1 <> 2", 1},
      {"2 = 2", 1},
      {"5 > 3 = 1", 0},  // (5 > 3) and (3 = 1)
      {"1 and 2", 1},
      {"1 and 0", 0},
      {"0 or 0.5", 1},
      {"1 xor 1", 0},
      {"1 xor 0", 1},
      {"1 AND 1", 1},
      {"1and 2", 1},
      {"2 + 1 > 2", 1},
      {"(1 and 0) + (1 or 0)*2 + (1 xor 0)*4", 6},
  });
}

TEST_P(EvaluatorValues, IntegerOperators) {
  // div truncates toward zero, and mod takes the sign of the dividend: -7 div 2 = -3, (-7) mod 2 =
  // -1. Operands are first made whole, halves to even: 7.5 becomes 8 and 2.5 becomes 2. ~1.6 is ~2
  // = -3. 1<<63 gives -2^63, and (-1)>>60 gives 15, so >> shifts in zeros.
  expectValues({
      {"7 div 2", 3},    {"-7 div 2", -3},
      {"7 mod (-2)", 1}, {"(-7) mod 2", -1},
      {"7.5 div 2", 4},  {"2.5 mod 2", 0},
      {"7 DIV 2", 3},    {"6&3", 2},
      {"6|3", 7},        {"6!3", 5},
      {"1<<4", 16},      {"1<<63", -9223372036854775808.0},
      {"1<<64", 0},      {"1<<127", 0},
      {"(-1)>>60", 15},  {"(-1)>>0", -1},
      {"~0", -1},        {"~1.6", -3},
      {"~(-1)", 0},      {"(-2^63) div 1", -9223372036854775808.0},
  });
}

TEST_P(EvaluatorValues, ShiftCountsOutsideZeroTo63GiveZero) {
  // A count of -2^63 also gives 0 rather than wrapping into range.
  expectValues({
      {"1<<(-1)", 0},
      {"(-1)>>(-1)", 0},
      {"1<<128", 0},
      {"(-1)>>1000", 0},
      {"1<<(-2^63)", 0},
  });
}

TEST_P(EvaluatorValues, Literals) {
  // After $ or 0x the letter e is a hex digit, so 0x1e5 is 485. Hex keeps only its low 32 bits,
  // read as signed: $FFFFFFFF is -1 and $123456789 drops its top digit. 0.3 is not the nearest
  // double, because decimal digits are converted step by step.
  expectValues({
      {"$ff", 255},
      {"$FF", 255},
      {"0x10", 16},
      {".5", 0.5},
      {"5.", 5},
      {"1E3", 1000},
      {"0x1e5", 485},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483648.0},
      {"$100000000", 0},
      {"$123456789", 0x23456789},
      {"0.3", 0.30000000000000004},
      {"0.3 = 0.1*3", 1},
      {"0.1", 0.1},
      {"0.2", 0.2},
      {"2.5E-2", 0.025},
      {"5.e1", 50},
      {"1e+2", 100},
      {"1e-400", 0},
      {"0e99999999999", 0},
      {"1e-99999999999", 0},
      {"9007199254740993", 9007199254740992.0},
      {" \r\n 42 \t\n", 42},
  });
}

TEST_P(EvaluatorValues, ConstantsInAnyAsciiCase) {
  // Constant names ignore ASCII case, and E is the constant e, not an exponent.
  expectValues({{"pi", kPiValue},
                {"PI", kPiValue},
                {"Pi", kPiValue},
                {"e", 2.718281828459045},
                {"E", 2.718281828459045},
                {"pi*0", 0}});
}

TEST_P(EvaluatorValues, FunctionsInRadians) {
  // Function names ignore case and may be followed by a space. atan takes y first: atan(1, -1) =
  // 3pi/4. log takes the base first: log(2, 8) = 3.
  expectValues({
      {"sin(pi/2)", 1},
      {"arcctg(0)", kPiValue / 2},
      {"arcctg(-1)", kThreeQuarterPi},
      {"atan(1, -1)", kThreeQuarterPi},
      {"atan(0, 0)", 0},
      {"SIN(0)", 0},
      {"Sqrt(4)", 2},
      {"sin (0)", 0},
      {"cos(0)", 1},
      {"arctg(1)", kPiValue / 4},
      {"arccos(1)", 0},
      {"arcsin(1)", kPiValue / 2},
      {"log(2, 8)", 3},
      {"log(10, 1000)", 3},
      {"lg(1000)", 3},
      {"ln(1)", 0},
      {"ln(e)", 1},
      {"exp(0)", 1},
      {"exp(1)", 2.718281828459045},
      {"sqr(-3)", 9},
      {"sqrt(2)", 1.4142135623730951},
      {"abs(-5)", 5},
      {"sign(0)", 0},
      {"sign(-0.1)", -1},
      {"sign(7)", 1},
      {"ch(0)", 1},
      {"sh(0)", 0},
      {"th(0)", 0},
      {"th(300)", 1},
      {"th(-400)", -1},
      {"cth(-400)", -1},
      {"arcch(1)", 0},
      {"arcsh(0)", 0},
      {"arcth(0)", 0},
      {"exp(-1000)", 0},
  });
}

TEST_P(EvaluatorValues, RoundingFunctions) {
  // round takes halves to even: 2.5 gives 2, 3.5 gives 4. A second argument rounds to a multiple
  // of it: round(17, 5) = 15. A step of 0 leaves round and trunc unchanged and makes frac 0.
  // even(2.5) and even(3.5) are 1, because both round to even numbers.
  expectValues({
      {"round(2.5)", 2},      {"round(3.5)", 4},      {"round(-2.5)", -2},
      {"trunc(-2.7)", -2},    {"floor(-2.5)", -3},    {"floor(-3)", -3},
      {"ceil(2.1)", 3},       {"ceil(-2.1)", -2},     {"frac(-2.25)", -0.25},
      {"frac(2.75)", 0.75},   {"round(17, 5)", 15},   {"ceil(17, 5)", 20},
      {"floor(17, 5)", 15},   {"trunc(17, 5)", 15},   {"frac(7, 0)", 0},
      {"trunc(7.9, 0)", 7.9}, {"round(7.9, 0)", 7.9}, {"round(2.347, 0.01)", 2.35},
      {"frac(7, 2)", 1},      {"odd(3)", 1},          {"odd(-3)", 1},
      {"odd(2)", 0},          {"even(2.5)", 1},       {"even(3.5)", 1},
      {"even(-1)", 0},
  });
}

TEST_P(EvaluatorValues, MinAndMax) {
  // A relation enters min and max as its value 1.
  expectValues({{"min(3, 1, 2)", 1},
                {"max(3, 1, 2)", 3},
                {"min(2, 5)", 2},
                {"max(-1, -7, 4, 4.5, 0)", 4.5},
                {"max(1 < 2, 0)", 1}});
}

TEST_P(EvaluatorValues, FunctionsInDegrees) {
  // With kDegree, angles go in and come out in degrees.
  expectValues({{"sin(90)", 1},
                {"arcsin(1)", 90},
                {"atan(1, 1)", 45},
                {"cos(0)", 1},
                {"arctg(1)", 45},
                {"arcctg(0)", 90},
                {"tg(45)", 1}},
               kDegree);
}

// Beyond the range of the hardware's own reduction the trigonometric
// functions still give the sine and cosine of the number as it stands.
TEST_P(EvaluatorValues, TrigonometryOfHugeArguments) {
  // The expected values are those of the double nearest 1e22 itself, with no reduction by a
  // rounded pi.
  expectValues({{"sin(1e22)", -0.8522008497671888}, {"cos(1e22)", 0.523214785395139}});
}

// The formulas of ch and sh hold where e^a is still a (subnormal) double:
// 1/E stays finite in extended precision.
TEST_P(EvaluatorValues, HyperbolicFunctionsOfLargeNegativeArguments) {
  for (const char* text : {"ch(-710)", "sh(-710)"}) {
    const Outcome o = attempt(text);
    ASSERT_TRUE(o.ok) << text << " gave " << o;
    // Only the magnitude is checked, not the sign.
    EXPECT_GT(std::fabs(o.value), 1e308) << text;
  }
}

// arcsh is odd: negative arguments give exactly the negated value, even far
// below the point where ln(a + sqrt(a^2 + 1)) would cancel to ln 0.
TEST_P(EvaluatorValues, InverseHyperbolicSineIsOdd) {
  for (const char* a : {"0.5", "3", "1e5", "1e10", "1e300"}) {
    const Outcome positive = attempt(std::string("arcsh(") + a + ")");
    const Outcome negative = attempt(std::string("arcsh(-") + a + ")");
    ASSERT_TRUE(positive.ok && negative.ok) << a;
    // Exact equality is required, and 1e300 lies where a^2 overflows a double.
    EXPECT_EQ(negative.value, -positive.value) << a;
  }
  // This pins one absolute value, so a change in the formula cannot pass just by staying odd.
  EXPECT_EQ(attempt("arcsh(1e10)").value, 23.7189981105004);
}

// A bracket around a text evaluates as the text alone, and fails where the
// text fails, one character later; a bracket holding just an integer is read
// on a shorter path, so the cases lie on and around that path.
TEST_P(EvaluatorValues, BracketAroundATextIsTheTextItself) {
  // The list mixes texts that succeed with texts that fail, including the empty text.
  for (const char* inner : {"5",
                            " 7 ",
                            "\t0\r\n",
                            "00012",
                            "123456789012345",
                            "1234567890123456",
                            "99999999999999999999",
                            "0x1F",
                            "$1F",
                            "5.",
                            "5 .",
                            "5e2",
                            "5e",
                            "0x",
                            "5 6",
                            "5a",
                            "",
                            "-5",
                            "5+1",
                            "%0"}) {
    const Outcome alone = attempt(inner);
    const Outcome bracketed = attempt(std::string("(") + inner + ")");
    EXPECT_EQ(bracketed.ok, alone.ok) << "«" << inner << "»";
    if (alone.ok) {
      EXPECT_EQ(bracketed.value, alone.value) << "«" << inner << "»";
    } else {
      EXPECT_EQ(bracketed.kind, alone.kind) << "«" << inner << "»";
      // The added "(" moves the failing token one place to the right.
      EXPECT_EQ(bracketed.offset, alone.offset + 1) << "«" << inner << "»";
    }
  }
}

TEST_P(EvaluatorValues, PreviousResultIsPercentZero) {
  // The second argument is what %0 reads, as 41 + 1 = 42 shows.
  StandaloneHost host(1.0, 41.0);
  const Outcome o = attempt("%0 + 1", host);
  ASSERT_TRUE(o.ok) << o;
  EXPECT_EQ(o.value, 42);
}

// Each test is named after its path: OnePass, Compiled or AtPoint.
INSTANTIATE_TEST_SUITE_P(Paths, EvaluatorValues, testing::ValuesIn(kPaths), pathName);

}  // namespace
}  // namespace rovenda::test
