/*
 * Runs the window on random field texts and compares Window, which runs the table pipeline, with
 * Reference, which wires the elements along links. Both keep their state across runs, so each
 * random set is run twice in a row on the same pair. Whatever a run leaves is gathered in Seen.
 * The first difference stops the test, with every typed text in the message. At the end, failing
 * runs must be common enough to show that the error paths were reached.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "support/run_comparison.h"

namespace rovenda::test {
namespace {

template <std::size_t N>
const char* pick(std::mt19937& random, const char* const (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// Field texts ordinary and nasty: failures mid-run, syntax errors, "%0",
// placeholders and brackets inside the X fields, odd counts, K as typed,
// placeholders in the prefix and separator, long lines.
Typed randomFields(std::mt19937& random) {
  static const char* const formulas[] = {"K*sin(X) + K",
                                         "X",
                                         "EXP(X)",
                                         "exp(X)*K",
                                         "x*2",
                                         "%0+1",
                                         "%0*X+1",
                                         "1/(X-1)",
                                         "ln(3-X)*100",
                                         "K*X",
                                         "MAX(X, 1)",
                                         "X XOR K",
                                         "sqrt(X)*K",
                                         "1+",
                                         "(X",
                                         "%1",
                                         "X*X-K\r\n+X",
                                         "",
                                         "round(X*K, 3)",
                                         "(X>1)*(X-1)",
                                         "2^X",
                                         "K/X",
                                         "X + %0",
                                         "KX",
                                         "X)",
                                         "ch(X*50)",
                                         "min(X, K, -X)",
                                         "X*40000-20000"};
  static const char* const xs[] = {"0",  "-1", "(0)", "K/64", "%2",   "%4",   "1)",  "2*pi",
                                   "(1", "X",  "%3",  "1e3",  "%1",   "-K",   "0.5", "(2)",
                                   "%5", "",   "%40", "1%4",  "%4.5", "2*%4", "%4e1"};
  static const char* const counts[] = {"256", "5",  "2*128", "25.9", " 7",  "0",   "-3",  "abc",
                                       "",    "17", "1",     "100",  "12K", "$10", "300", "(5)"};
  static const char* const ks[] = {"128", "1+1", "(2)", "%4",    "X", "K",
                                   "-5",  "",    "%3",  "1e308", "0"};
  static const char* const prefixes[] = {"&", "", "0x", "%1", "$", "%3", "5%", "ё", "%2", "%2%3"};
  static const char* const separators[] = {", ", ";", "%2", "", "%3%1", "%"};
  static const char* const perLines[] = {"16",  "1",   "0", "7",   "100",
                                         "101", "150", "+", "$20", "-4"};
  // A fair coin decides each of the three switches on its own.
  std::bernoulli_distribution coin;
  Typed t;
  // Each field is picked on its own, so any formula can meet any bounds, count, K and format.
  t.fields.formula = pick(random, formulas);
  t.fields.firstX = pick(random, xs);
  t.fields.lastX = pick(random, xs);
  t.fields.count = pick(random, counts);
  t.fields.k = pick(random, ks);
  t.fields.prefix = pick(random, prefixes);
  t.fields.separator = pick(random, separators);
  t.perLine = pick(random, perLines);
  t.fields.isSigned = coin(random);
  t.fields.byte = coin(random);
  t.fields.hex = coin(random);
  return t;
}

// Every run of the window, made by the table pipeline, leaves the same file,
// values, codes, texts, outcome, failure place and shell calls as the
// elements wired along links; so does the run after it, which reads "%0"
// from the first. The random sets can be many more: ROVENDA_RUN_PATHS=N.
TEST(RunPaths, ThePipelineLeavesWhatTheElementsLeave) {
  Window window;
  Reference reference;
  // A fixed seed makes every run of the test try the same sets.
  std::mt19937 random(161226);
  const char* const wanted = std::getenv("ROVENDA_RUN_PATHS");
  // Without the variable, 400 sets are tried; its text is read with atoi.
  const int sets = wanted != nullptr ? std::atoi(wanted) : 400;
  int failures = 0;
  for (int n = 0; n < sets; ++n) {
    Typed t = randomFields(random);
    // The same Typed is run twice, so the second run starts from what the first left as the
    // previous result.
    for (int again = 0; again < 2; ++again) {
      const Seen seen = window.run(t.fields, t.perLine);
      // The window gets the per-line text as typed, and the reference gets the value the window
      // took from it.
      t.fields.perLine = window.perLine();
      ASSERT_EQ(seen, reference.run(t.fields))
          << "formula «" << t.fields.formula << "» first X «" << t.fields.firstX << "» last X «"
          << t.fields.lastX << "» count «" << t.fields.count << "» K «" << t.fields.k
          << "» prefix «" << t.fields.prefix << "» separator «" << t.fields.separator
          << "» per line «" << t.perLine << "» run " << again + 1;
      // Failures are counted per run, so with two runs a set the count can reach twice the number
      // of sets.
      failures += seen.failure.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(failures, sets / 4) << "many runs fail, some mid-run";
}

}  // namespace
}  // namespace rovenda::test
