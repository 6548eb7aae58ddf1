/*
 * Drives the eval mode through runEvalMode with in-memory streams and checks its exit status,
 * standard output and standard error together. The cases cover single formulas with their errors
 * and limits, formulas read line by line from standard input, malformed options and --help. As the
 * expectations show, status 0 is success, 1 a formula error reported as its kind and line:column,
 * and 2 a usage error.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

#include "cli/eval_mode.h"

namespace rovenda::test {
namespace {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// input stands in for standard input and is read only when the formula is "-".
CliRun run(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = cli::runEvalMode(args, in, out, err);
  return {status, out.str(), err.str()};
}

// Each case fixes the exact text of both streams; "2^32+5" with --integer printing 5 and "2.5"
// printing 2 pin down the integer form.
TEST(EvalMode, OneFormula) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"--eval", "0.1*3"}, 0, "0.30000000000000004\n", ""},
      {{"--eval", "128*sin(((1-(5)/(256))*(0)+((5)/(256))*(2*pi))) + 128"},
       0,
       "143.66856642549968\n",
       ""},
      {{"--eval", "2^0.5"}, 0, "1.4142135623730951\n", ""},
      {{"--eval", "1e300*1e9"}, 1, "", "calculation error at 1:10\n"},
      {{"--eval", "(1+2"}, 1, "", "syntax error at 1:5\n"},
      {{"--eval", "-1"}, 0, "-1\n", ""},
      {{"--integer", "--eval", "2.5"}, 0, "2\n", ""},
      {{"--eval", "2^32+5", "--integer"}, 0, "5\n", ""},
      {{"--eval", "sin(90)", "--degrees"}, 0, "1\n", ""},
      // A zero angle keeps its sign in degrees as in radians.
      {{"--eval", "atan(0*(-1),1)", "--degrees"}, 0, "-0\n", ""},
      {{"--eval", "arcsin(-0)", "--degrees"}, 0, "-0\n", ""},
      {{"--eval", "arctg(-0)", "--degrees"}, 0, "-0\n", ""},
      {{"--eval", "atan(0,1)", "--degrees"}, 0, "0\n", ""},
      // The language's limits are named.
      {{"--eval", std::string(32767, '1')},
       1,
       "",
       "syntax error at 1:1: formula too long: 32,767 characters, at most 32,766\n"},
      {{"--eval", std::string(300, '(') + "1" + std::string(300, ')')},
       1,
       "",
       "calculation error at 1:257: brackets nest too deep: at most 256 levels\n"},
      {{"--eval", "%2 - %1", "--arg", "10", "--arg", "20"}, 0, "-10\n", ""},
      {{"--eval", "%1 + %2 + 1", "--arg", "4", "--arg-count", "2"}, 0, "5\n", ""},
      {{"--eval", "%3", "--arg", "4"}, 1, "", "syntax error at 1:1\n"},
      {{"--eval", "Ж"}, 1, "", "syntax error at 1:1\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = run(c.args);
    // args[1] labels a failure; it is the formula except in the case where --integer comes first.
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_EQ(r.out, c.out) << c.args[1];
    EXPECT_EQ(r.err, c.err) << c.args[1];
  }
}

TEST(EvalMode, StandardInputLineByLineWithTheSameElement) {
  // Each line is one formula, with CR LF taken like LF; errors print on standard output among the
  // results, and the run goes on after them.
  const CliRun r = run({"--eval", "-"}, "%0+1\r\n%0+1\n1+\n%0*10\n\n");
  // One failing line (the "1+" and the empty line here) makes the whole run's status 1.
  EXPECT_EQ(r.status, 1);
  // As expected here, %0 carries the previous line's result, starts at 0 and is 0 again after a
  // failing line: 0+1, 1+1, an error, then 0*10.
  EXPECT_EQ(r.out, "1\n2\nsyntax error at 1:3\n0\nsyntax error at 1:1\n");
  EXPECT_EQ(r.err, "");

  const CliRun ok = run({"--eval", "-", "--arg", "3"}, "%1*2\n%0+%1\n");
  // With --arg 3: 3*2 = 6, then %0 + %1 = 6 + 3 = 9.
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "6\n9\n");
}

// One line that names the option and what is wrong, and where to look.
TEST(EvalMode, BadOptionsAreSaidInOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--eval"},
      {"--eval", "1", "--arg"},
      {"--eval", "1", "--arg-count", "x"},
      {"--eval", "1", "--arg-count", "-1"},
      {"--eval", "1", "--frobnicate"},
      {"--eval", "1", "--eval", "2"},
      {"--degrees"},
  };
  for (const auto& args : cases) {
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "");
    // Exactly two lines: the problem, then the pointer to --help.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    EXPECT_TRUE(r.err.ends_with("\ntry 'rovenda-table --help'\n")) << r.err;
  }
}

TEST(EvalMode, HelpPrintsTheUsage) {
  const CliRun r = run({"--eval", "1", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("rovenda-table --eval TEXT"), std::string::npos);
}

}  // namespace
}  // namespace rovenda::test
