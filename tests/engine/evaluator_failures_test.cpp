/*
 * Checks, on each evaluation path, that malformed or failing formulas are refused with the right
 * kind, syntax or calculation, and at the right place. For calculation failures it also checks
 * where the failing operation's text begins.
 */
#include <gtest/gtest.h>

#include "formula_support.h"

namespace rovenda::test {
namespace {

// Offsets count characters, and a failure at the end of the text is placed just past the last
// character, as "(1+2" at 4.
struct FailureCase {
  const char* text;
  ErrorKind kind;
  int offset;  // index of the token the failure is placed on
};

// One-letter aliases keep the case tables short.
constexpr ErrorKind S = ErrorKind::Syntax;
constexpr ErrorKind C = ErrorKind::Calculation;

// Parameterized over the paths, so each case runs on every evaluation path.
class EvaluatorFailures : public OnEachPath {
 protected:
  void expectFailures(std::initializer_list<FailureCase> cases) const {
    for (const FailureCase& c : cases) {
      const Outcome o = attempt(c.text);
      // All conditions sit in one expectation, so a mismatch prints the whole outcome once.
      EXPECT_TRUE(!o.ok && o.kind == c.kind && o.offset == c.offset)
          << "«" << c.text << "» gave " << o << ", expected "
          << (c.kind == S ? "Syntax" : "Calculation") << " at " << c.offset;
    }
  }
};

TEST_P(EvaluatorFailures, MisplacedTokens) {
  // A sign straight after an operator is refused at the sign, as "2*-3" at 2, and not is refused
  // after a comparison, as "1 = not 0" at 4.
  expectFailures({
      {"", S, 0},          {"   ", S, 3},
      {"(1+2", S, 4},      {"1+2)", S, 3},
      {"1 ? 2", S, 2},     {"1 2", S, 2},
      {"2(3)", S, 1},      {"2pi", S, 1},
      {"2*-3", S, 2},      {"2^-1", S, 2},
      {"1--2", S, 2},      {"7 mod -2", S, 6},
      {"1 = not 0", S, 4}, {"not 1 = not 2", S, 8},
      {"not", S, 3},       {"~~1", S, 1},
      {"1+", S, 2},        {"(1,2)", S, 2},
      {"1 { 2", S, 2},     {"1 # 2", S, 2},
      {"1\x01+2", S, 1},   {"1.2.3", S, 3},
      {"1e5e3", S, 3},     {"()", S, 1},
      {"1 ^ * 2", S, 4},   {"*", S, 0},
      {"1 < > 2", S, 4},
  });
}

TEST_P(EvaluatorFailures, MalformedLiterals) {
  // Cut-short literals fail at their start, as "1e+" at 0, while "0X10" fails at 1, on the
  // upper-case X.
  expectFailures({
      {"0X10", S, 1},
      {"1e", S, 0},
      {"1e+", S, 0},
      {".", S, 0},
      {"$", S, 0},
      {"%", S, 0},
      {"0x", S, 0},
      {"0xg", S, 0},
      {"1+$", S, 2},
      {"%x", S, 0},
      {"%1", S, 0},
      {"%99999999999999999999", S, 0},
  });
}

TEST_P(EvaluatorFailures, NamesAndCalls) {
  // A function name with no bracket fails at the next token, as "sin" at 3; too many arguments
  // fail at the extra comma, as "sin(1, 2)" at 5, and too few at the closing bracket, as "log(2)"
  // at 5.
  expectFailures({
      {"foo", S, 0},
      {"2*foo(1)", S, 2},
      {"sin", S, 3},
      {"sin x", S, 4},
      {"sin(1, 2)", S, 5},
      {"log(2, 8, 3)", S, 8},
      {"log(2)", S, 5},
      {"max(3)", S, 5},
      {"min(1, 2", S, 8},
      {"sin(1", S, 5},
      {"div", S, 0},
      {"1 + and", S, 4},
      {"mod(1)", S, 0},
      {"xor", S, 0},
      {"or(1)", S, 0},
      {"abcdefghijk", S, 0},
      {"\xC0\xC1", S, 0},
      {"pi(1)", S, 2},
  });
}

TEST_P(EvaluatorFailures, ArithmeticFailures) {
  // A failing operation is placed on the token after it, the end here, as "1/0" at 3, while an
  // out-of-range literal such as "1e400" fails at its own start.
  expectFailures({
      {"0^0", C, 3},
      {"0^(-1)", C, 6},
      {"(-8)^(1/3)", C, 10},
      {"0^(-0.5)", C, 8},
      {"(-2)^0.5", C, 8},
      {"5 div 0", C, 7},
      {"5 mod 0.4", C, 9},
      {"1/0", C, 3},
      {"0/0", C, 3},
      {"1e400", C, 0},
      {"1e99999999999", C, 0},
      {"1e308*10", C, 8},
      {"1e308+1e308", C, 11},
      {"-1e308-1e308", C, 12},
      {"2^1024", C, 6},
      {"2^1e20", C, 6},
      {"(-1)^4294967297", C, 15},
      {"10^(-400)*0+1/0", C, 15},
      {"(-2^63) div (-1)", C, 16},
      {"(-2^63) mod (-1)", C, 16},
  });
}

TEST_P(EvaluatorFailures, IntegerConversionOutOfRange) {
  // Values outside the 64-bit integer range fail where an integer is needed; 9.3e18 is just above
  // the largest one.
  expectFailures({
      {"~1e19", C, 5},
      {"1e19 & 1", C, 8},
      {"1 << 9223372036854775808", C, 24},
      {"9.3e18 div 2", C, 12},
      {"odd(1e19)", C, 8},
      {"even(-1e30)", C, 10},
      {"trunc(1e19)", C, 10},
      {"round(-1e19)", C, 11},
      {"floor(1e300)", C, 11},
      {"ceil(9.3e18)", C, 11},
      {"round(1, 1e-300)", C, 15},
  });
}

TEST_P(EvaluatorFailures, FunctionDomains) {
  // A calculation failure inside an unclosed call, as "sqrt(-1" at 7, is reported rather than the
  // missing bracket.
  expectFailures({
      {"sqrt(-1)", C, 7},
      {"sqrt(-1", C, 7},
      {"ln(0)", C, 4},
      {"lg(-1)", C, 5},
      {"log(1, 5)", C, 8},
      {"log(1, 1)", C, 8},
      {"log(0, 5)", C, 8},
      {"log(-2, 8)", C, 9},
      {"log(2, 0)", C, 8},
      {"log(2, -8)", C, 9},
      {"arccos(1.5)", C, 10},
      {"arcsin(-2)", C, 9},
      {"arcch(0.5)", C, 9},
      {"arcch(-1)", C, 8},
      {"arcch(-2)", C, 8},
      {"arcth(1)", C, 7},
      {"arcth(-1)", C, 8},
      {"arcth(2)", C, 7},
      {"arccth(1)", C, 8},
      {"arccth(-1)", C, 9},
      {"arccth(0.5)", C, 10},
      {"ctg(0)", C, 5},
      {"cth(0)", C, 5},
      {"exp(710)", C, 7},
      {"ch(710)", C, 6},
      {"sh(711)", C, 6},
      {"ch(-711)", C, 7},
      {"sh(-746)", C, 7},
      {"ch(-746)", C, 7},
      {"cth(1e-300)", C, 10},
      {"th(400)", C, 6},
      {"cth(400)", C, 7},
      {"sqr(1e200)", C, 9},
      {"ctg(1e-320)", C, 10},
      {"frac(1e308, 1e-10)", C, 17},
  });
}

// A calculation failure tells where the failing operation's text begins:
// the call's name, the left operand's first token (its sign included), the
// number or the argument reference, before the place the failure is on.
TEST_P(EvaluatorFailures, StartOfTheFailingOperation) {
  struct StartCase {
    const char* text;
    int start;
    int offset;
  };
  // "-1/(1-1)" starts at 1 because the sign applies to the quotient, whereas "-1e308-1e308" starts
  // at 0 with its sign; enclosing brackets, as in "((ln(0)))", leave the start on the call's name.
  for (const StartCase& c : std::initializer_list<StartCase>{
           {"ln(0)", 0, 4},
           {"2 * sqrt(4 - 5)", 4, 14},
           {"1/0", 0, 3},
           {"2+1/0", 2, 5},
           {"1/0*4", 0, 3},
           {"(1-1)*0+5/(3-3)*40", 8, 15},
           {"-1/(1-1)", 1, 8},
           {"-1e308-1e308", 0, 12},
           {"1e308*10 + 1", 0, 9},
           {"max(1, 1e999)", 7, 7},
           {"2 + ~1e30", 4, 9},
           {"1 + 2^5000", 4, 10},
           {"frac(1e308, 1e-10)", 0, 17},
           {"((ln(0)))", 2, 6},
       }) {
    const Outcome o = attempt(c.text);
    EXPECT_TRUE(!o.ok && o.kind == C && o.start == c.start && o.offset == c.offset)
        << "«" << c.text << "» gave " << o << " from " << o.start << ", expected " << c.start
        << " to " << c.offset;
  }
}

// Each test runs once per path in kPaths, named by pathName.
INSTANTIATE_TEST_SUITE_P(Paths, EvaluatorFailures, testing::ValuesIn(kPaths), pathName);

}  // namespace
}  // namespace rovenda::test
