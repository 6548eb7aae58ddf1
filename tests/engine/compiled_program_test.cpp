/*
 * Differential tests: for each text and each host setting, a compiled program and the one-pass
 * evaluator must give the same trace of outcome, failure kind, place, start and host calls. Texts
 * come from seed files, a fixed list of edge cases, a random joiner of pieces and a random walker
 * of the grammar. Later tests build a point formula from its texts at points 0 and 1 and compile
 * it once with the point's number as a slot. They then check, at many points, that it and a point
 * program matching it give what the text written for that point gives. The last test checks which
 * bracketed digits count as the point.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/point_formula.h"
#include "formula_support.h"
#include "support/differential.h"

namespace rovenda::test {
namespace {

using differential::Settings;

// Host settings a formula is compiled for: with every kind of argument,
// in degrees, and without arguments as the formula group's engine.
const Settings kSettings[] = {{4, 4, 1.0}, {4, 4, kDegree}, {0, 0, 1.0}};

// Appends the end marker, runs the text both ways under each of the three settings and stops the
// test at the first differing trace, printing the fields of both.
void expectSameOutcome(const std::string& text) {
  const std::string formula = withEndMarker(text);
  for (const Settings& s : kSettings) {
    const differential::Trace reference = differential::onePass(formula, s);
    const differential::Trace got = differential::compiled(formula, s);
    ASSERT_EQ(got, reference) << "text «" << text << "» with " << s.argCount << " arguments, angle "
                              << s.angleFactor << "\n one pass: ok " << reference.ok << " kind "
                              << static_cast<int>(reference.kind) << " at " << reference.place
                              << " from " << reference.start << " calls " << reference.calls
                              << "\n compiled: ok " << got.ok << " kind "
                              << static_cast<int>(got.kind) << " at " << got.place << " from "
                              << got.start << " calls " << got.calls;
  }
}

// How many texts each generator makes; ROVENDA_DIFFERENTIAL_TEXTS raises it
// for a long run by hand.
int textCount() {
  const char* count = std::getenv("ROVENDA_DIFFERENTIAL_TEXTS");
  // An unset variable gives 3000; atoi gives 0 for text that is not a number, which leaves the
  // generators with no rounds.
  return count != nullptr ? std::atoi(count) : 3000;
}

// Pieces of formulas, tokens and near-tokens, put together at random: most
// texts so made fail somewhere, a failure early or late, of either kind.
const std::vector<std::string> kPieces = {
    "0",     "1",     "12",    "3.5",  "1e3",   "1e400",  "$ff",      "0x1F",   ".",      "pi",
    "e",     "sin(",  "tg(",   "min(", "max(",  "round(", "log(",     "atan(",  "sqrt(",  "ln(",
    "(",     ")",     ",",     "[",    "]",     "+",      "-",        "*",      "/",      "^",
    " div ", " mod ", " and ", " or ", " xor ", "not ",   "=",        "<>",     "<",      ">",
    "<=",    ">=",    "<<",    ">>",   "!",     "&",      "|",        "~",      "%0",     "%1",
    "%2",    "%3",    "%4",    "%1[",  "%2[",   "%3(",    "xname",    "x(",     "yname",  "zname",
    "X",     "?",     "\r\n",  " ",    "1/0",   "ln(0)",  "sqrt(-1)", "2^1024", "1e-400", "-",
};

// Joins 1 to 24 pieces drawn uniformly with repeats and no separator, so neighbours can merge into
// new tokens, as "1" and "2" into "12".
std::string piecesText(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
  std::uniform_int_distribution<int> length(1, 24);
  std::string text;
  for (int n = length(random); n > 0; --n) text += kPieces[piece(random)];
  return text;
}

// Formulas along the grammar, mostly well formed, with now and then a
// piece left out or put in where it does not belong.
class Grammar {
 public:
  // With `point`, some leaves are the point's number in brackets, "(#)".
  explicit Grammar(std::mt19937& random, bool point = false) : random_(random), point_(point) {}

  // Top of the grammar: relations joined by and, or or xor, each further join taken with a 15%
  // chance.
  std::string logic(int depth) {
    std::string s = relation(depth);
    while (chance(15)) s += pick({" and ", " or ", " xor "}) + relation(depth);
    return s;
  }

 private:
  // An optional leading not, then sums chained by comparisons at 20% a step, which yields chains
  // such as "1<2<3".
  std::string relation(int depth) {
    std::string s = chance(10) ? "not " : "";
    s += sum(depth);
    while (chance(20)) s += pick({"=", "<>", "<", ">", "<=", ">="}) + sum(depth);
    return s;
  }
  // An optional leading sign, then terms joined at 35% a step, with or without spaces around the
  // operator.
  std::string sum(int depth) {
    std::string s = chance(15) ? pick({"-", "+"}) : "";
    s += term(depth);
    while (chance(35)) s += pick({"+", "-", " + ", " - "}) + term(depth);
    return s;
  }
  std::string term(int depth) {
    std::string s = operand(depth);
    while (chance(35))
      s += pick({"*", "/", " div ", " mod ", "^", "&", "|", "!", "<<", ">>"}) + operand(depth);
    return s;
  }
  // depth bounds the nesting: at 0, or with a 40% chance, a leaf ends the branch; otherwise one of
  // seven forms is chosen, each nesting at one level less.
  std::string operand(int depth) {
    std::string s = chance(5) ? "~" : "";
    if (depth <= 0 || chance(40)) return s + leaf();
    switch (std::uniform_int_distribution<int>(0, 6)(random_)) {
      case 0: return s + "(" + logic(depth - 1) + close(")");
      case 1:
        return s + pick({"sin(", "cos(", "sqrt(", "ln(", "exp(", "abs(", "arcsin(", "ch("}) +
               logic(depth - 1) + close(")");
      case 2:
        // Functions taking one argument or, half the time, a second one.
        return s + pick({"round(", "frac(", "floor("}) + logic(depth - 1) +
               (chance(50) ? "," + logic(depth - 1) : "") + close(")");
      case 3: return s + pick({"min(", "max(", "log(", "atan("}) + list(depth - 1) + close(")");
      case 4:
        // Argument references indexed in square brackets with one or two indexes.
        return s + pick({"%1[", "%2[", "%3["}) + logic(depth - 1) +
               (chance(50) ? "," + logic(depth - 1) : "") + close("]");
      case 5:
        return s + pick({"%3(", "%1(", "xname(", "yname(", "zname("}) + list(depth - 1) +
               close(")");
      // This form always closes its bracket and one time in ten adds a stray closing one.
      default: return s + "(" + logic(depth - 1) + ")" + (chance(10) ? ")" : "");
    }
  }
  std::string list(int depth) {
    std::string s = logic(depth);
    while (chance(45)) s += "," + logic(depth);
    return s;
  }
  std::string leaf() {
    // A quarter of leaves become "(#)" when point_ is set, to be replaced later by the point's
    // number.
    if (point_ && chance(25)) return "(#)";
    return pick({"0",     "1",   "2",    "7",   "0.5", "3.25", "1e3", "1e308", "$10",
                 "0x0F",  "pi",  "e",    "%0",  "%1",  "%2",   "%3",  "xname", "yname",
                 "zname", "(0)", "(12)", "1/0", "-1",  "2^62", "X"});
  }
  // Leaves the closing bracket out 4% of the time, so some texts break their nesting.
  std::string close(const char* bracket) { return chance(4) ? "" : bracket; }
  // A draw from 0 to 99 below percent, so chance(0) is never true and chance(100) always is.
  bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }
  std::string pick(std::initializer_list<const char*> choices) {
    const auto i = std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random_);
    return *(choices.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Held by reference, so the grammar and the test's other draws share one seeded sequence.
  std::mt19937& random_;
  bool point_;
};

TEST(CompiledProgram, MatchesTheOnePassEvaluatorOnTheFuzzSeeds) {
  int seen = 0;
  // ROVENDA_FUZZ_SEEDS names a directory, and each file in it is read raw, in binary, as one text.
  for (const auto& entry : std::filesystem::directory_iterator(ROVENDA_FUZZ_SEEDS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    expectSameOutcome(text.str());
    ++seen;
  }
  // Requiring at least four files makes an empty or wrongly named directory fail the test.
  EXPECT_GE(seen, 4);
}

TEST(CompiledProgram, MatchesTheOnePassEvaluatorOnTheEdges) {
  // deep closed by as many brackets sits at the nesting limit, and one more level goes past it;
  // tooLong is one character past the maximum length.
  const std::string deep(kMaxNesting, '(');
  const std::string tooLong(kMaxFormulaLength + 1, '1');
  for (const std::string& text :
       std::vector<std::string>{"",
                                " ",
                                "1",
                                "-2^2",
                                "2^3^2",
                                "2*-3",
                                "1<2<3",
                                "3>2>1",
                                "1<2=1>0<5",
                                "not 1 = 2",
                                "1 = not 0",
                                "sin(1/0",
                                "sqrt(-1",
                                "sqrt(-1)+)",
                                "%1 + 1e400",
                                "%3 * %3 / 0",
                                "%1[0] + %1[3.9]",
                                "%1[7]",
                                "%2[1, 1]",
                                "%2[0, 4]",
                                "%2[9, 0]",
                                "%1[0,0]",
                                "%2[0]",
                                "%3(1, 2)",
                                "%3(1, 2, 3)",
                                "%1(%3(1))",
                                "xname + xname(1, 2, 3)",
                                "yname(1)",
                                "zname(2)",
                                "zname(1/0)",
                                "%4",
                                "%5",
                                "%0 + %0",
                                "min(1, %1, 3) + max(%2, 2)",
                                "round(%1, %2)",
                                "round(2.5, 0)",
                                "~%3",
                                "~1e300",
                                "%1 div 0",
                                "(-2^63) div (-1)",
                                "1 ? 2",
                                "2pi",
                                "1 2",
                                "((1)",
                                "%1[%1[0]]",
                                "%2[%2[0, 0] + 1, %1[1] + 4]",
                                "log(%1, 2) + atan(1, %1)",
                                "(%1 > 0) * %1 + (%1 < 0) * %1",
                                "1e400 + %1",
                                "%1 + (1e400)",
                                "~(%1)",
                                "not %1",
                                deep + "1" + std::string(kMaxNesting, ')'),
                                "(" + deep + "1" + std::string(kMaxNesting + 1, ')'),
                                "%1 + " + deep,
                                tooLong,
                                "1\r\n+\r\n)",
                                "128*sin(((1-(5)/(256))*(0)+((5)/(256))*(2*pi))) + 128"}) {
    expectSameOutcome(text);
  }
}

TEST(CompiledProgram, MatchesTheOnePassEvaluatorOnGeneratedTexts) {
  // A fixed seed makes every run draw the same texts, so a failure can be repeated.
  std::mt19937 random(20261216);
  Grammar grammar(random);
  const int count = textCount();
  for (int i = 0; i < count; ++i) {
    expectSameOutcome(piecesText(random));
    expectSameOutcome(grammar.logic(std::uniform_int_distribution<int>(0, 6)(random)));
    // ASSERT_EQ inside the helper only leaves the helper, so the loop checks here and stops at the
    // first fatal mismatch.
    if (HasFatalFailure()) return;
  }
}

// Each search starts just past the number put in, so "(#)+(#)" with "10" gives "(10)+(10)"; the
// end marker is then appended.
std::string withPoint(std::string text, const std::string& number) {
  for (std::size_t at = text.find('#'); at != std::string::npos;
       at = text.find('#', at + number.size())) {
    text.replace(at, 1, number);
  }
  return withEndMarker(text);
}

// A formula compiled once with the point's number as a slot gives at every
// point what the text made for that point gives in one pass; a failure's
// place, moved back into that text, is the same.
TEST(CompiledProgram, WithThePointAsASlotMatchesTheTextOfEachPoint) {
  std::mt19937 random(1216);
  Grammar grammar(random, true);
  // No arguments and no angle factor, so the formula needs no values from a host.
  const differential::Settings alone{0, 0, 1.0};
  const int count = textCount() / 3;
  int slotted = 0;
  // and one that is as long as a text may be at the first points only
  std::vector<std::string> shapes = {"(#)+(#)" + std::string(kMaxFormulaLength - 7, ' ')};
  while (static_cast<int>(shapes.size()) < count) {
    shapes.push_back(grammar.logic(std::uniform_int_distribution<int>(0, 4)(random)));
  }
  for (const std::string& shape : shapes) {
    // Where the texts at 0 and 1 differ marks the number's places; a shape with no "(#)" gives a
    // formula with no places.
    const auto formula = PointFormula::fromSamples(withPoint(shape, "0"), withPoint(shape, "1"));
    ASSERT_TRUE(formula.has_value()) << shape;
    slotted += formula->numberPlaces().empty() ? 0 : 1;
    // The points cross from one to two digits at 10 and reach the largest int32 value, so the
    // written text grows at each step.
    for (const std::int32_t i : {0, 1, 9, 10, 255, 65536, 2147483647}) {
      const std::string text = withPoint(shape, std::to_string(i));
      differential::Trace reference = differential::onePass(text, alone);
      // Compiles once per point with the number places as slots and runs at point i, tracing host
      // calls the way onePass does.
      const differential::Trace got = differential::traced(alone, [&](FormulaHost& host) {
        return runAtPoint(compile(formula->text(), host, formula->numberPlaces()), *formula, host,
                          i);
      });
      std::string written;
      // writeText must rebuild exactly the text made for point i, and fits must hold just when
      // that text, end marker included, is at most kMaxFormulaLength + 1 long.
      formula->writeText(i, written);
      ASSERT_EQ(written, text);
      ASSERT_EQ(formula->fits(i), text.size() <= static_cast<std::size_t>(kMaxFormulaLength) + 1)
          << i;
      ASSERT_EQ(got, reference) << "«" << shape << "» at point " << i;
    }
  }
  // More than half the shapes must hold the point, so that slotting is exercised and not only
  // texts with no places.
  EXPECT_GT(slotted, count / 2);
}

// Values worked out ahead, a block of points at a time, are each point's
// own: the same value bit for bit, failure and host calls, whether the
// points are asked for in order, again, backwards or far apart, and when a
// block holds a failing point or one whose text grows too long.
TEST(PointProgram, GivesEveryPointWhatItsTextGives) {
  std::mt19937 random(20261217);
  Grammar grammar(random, true);
  const differential::Settings alone{0, 0, 1.0};
  // every kind of step, with values that differ from point to point
  std::vector<std::string> shapes = {
      "128*sin(((1-(#)/(256))*(0)+((#)/(256))*(2*pi))) + 128",
      "2<(#)<9",
      "(#)>=4>=(#)-30<>0 and not (#)=5 or (#)=7 xor 1",
      "round((#)/3, 0.5)+frac((#)/7, 2)+floor((#)/3)-3*-(#)",
      "log(2, (#)+1)+atan((#), 3)+min((#), 7, 20-(#))+max(1, (#))",
      "~(#) + ((#) div 3) + ((#) mod 4) + (#)^2 + ((#) & 5) + ((#) << 2) + 8/((#)+1)",
      "1/((#)-13)",
      "sqrt((#)-3)",
      "ln(20-(#))+%0",
      "(#)+(#)" + std::string(kMaxFormulaLength - 9, ' ')};
  while (static_cast<int>(shapes.size()) < textCount() / 3) {
    shapes.push_back(grammar.logic(std::uniform_int_distribution<int>(0, 4)(random)));
  }
  // Points 0 to 39 in order, then repeats, a run backwards and far points near the int32 maximum,
  // so blocks are asked for out of order.
  std::vector<std::int32_t> points;
  for (std::int32_t i = 0; i < 40; ++i) points.push_back(i);
  for (const std::int32_t i :
       {17, 3, 2, 1, 0, 99, 98, 1000, 65535, 2147483639, 2147483647, 2147483640}) {
    points.push_back(i);
  }
  int standing = 0;
  for (const std::string& shape : shapes) {
    const auto formula = PointFormula::fromSamples(withPoint(shape, "0"), withPoint(shape, "1"));
    ASSERT_TRUE(formula.has_value()) << shape;
    const StandaloneHost settings;
    // One program per shape serves every point, so values it works out for earlier blocks must
    // still match each later point's own text.
    PointProgram program(*formula, settings);
    // Counts shapes whose compiled program stands alone; more than a tenth of them must do so.
    standing += standsAlone(compile(formula->text(), settings, formula->numberPlaces())) ? 1 : 0;
    for (const std::int32_t i : points) {
      const differential::Trace reference =
          differential::onePass(withPoint(shape, std::to_string(i)), alone);
      const differential::Trace got =
          differential::traced(alone, [&](FormulaHost& host) { return program.valueAt(host, i); });
      ASSERT_EQ(got, reference) << "«" << shape << "» at point " << i;
    }
  }
  EXPECT_GT(standing, static_cast<int>(shapes.size()) / 10);
}

TEST(PointFormula, OnlyALoneDigitInBracketsIsThePoint) {
  struct Case {
    const char* atZero;
    const char* atOne;
    std::vector<int> slots;  // empty with `found` false: refused
    bool found;
  };
  // Each case gives the text at point 0, the text at point 1 and the places found: in "(0)*(0)"
  // the digits at 1 and 5; a text with no differences, like "2*K", is found with no places.
  const Case cases[] = {
      {"(0)*(0)", "(1)*(1)", {1, 5}, true}, {"2*K", "2*K", {}, true},
      {"(0)+10", "(1)+10", {1}, true},      {"0+1", "1+1", {}, false},  // not in brackets
      {"(10)", "(11)", {}, false},  // a digit of a longer number
      {"(0 )", "(1 )", {}, false},          {"(0)", "(2)", {}, false},
      {"(0)", "(0)(", {}, false},           {"(0)", "(1", {}, false},
  };
  for (const Case& c : cases) {
    const auto formula = PointFormula::fromSamples(withEndMarker(c.atZero), withEndMarker(c.atOne));
    // Texts that differ other than by a lone 0 becoming 1 in brackets, such as "(0)" against "(2)"
    // or "(0)(", are refused.
    ASSERT_EQ(formula.has_value(), c.found) << c.atZero;
    if (formula) {
      EXPECT_EQ(std::vector<int>(formula->numberPlaces().begin(), formula->numberPlaces().end()),
                c.slots);
    }
  }
}

}  // namespace
}  // namespace rovenda::test
