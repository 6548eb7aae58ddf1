#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cp1251.h"
#include "table/failure_place.h"
#include "table/substitution.h"
#include "table/traced_text.h"

namespace rovenda::test {
namespace {

using table::TypedField;

// Fields with a few texts changed from the window's start values.
struct Typed {
  std::string formula;
  std::string firstX = "0", lastX = "2*pi", count = "256", k = "128";

  table::Fields fields() const {
    table::Fields f;
    f.formula = formula;
    f.firstX = firstX;
    f.lastX = lastX;
    f.count = count;
    f.k = k;
    return f;
  }
};

class NoSink : public table::TableSink {
 public:
  void take(std::span<const double>, std::span<const std::uint32_t>) override {}
};

// The run's failure, placed.
table::FailurePlace placeOfRun(const table::Fields& fields, std::int32_t& point) {
  NoSink sink;
  const auto failure = table::TableRunner{}.run(fields, sink);
  EXPECT_TRUE(failure.has_value());
  if (!failure) return {};
  point = failure->point;
  return table::placeOf(fields, *failure);
}

struct PlaceCase {
  Typed typed;
  std::int32_t point;
  std::string lineColumn;  // as the command line says it
  TypedField field;
  std::string token;  // the characters selected there
  int start;
};

// Checks each case's run: the failing point, the command line's place and
// the characters selected.
void expectPlaces(const std::vector<PlaceCase>& cases) {
  for (const auto& c : cases) {
    const table::Fields fields = c.typed.fields();
    SCOPED_TRACE(c.typed.formula + " / " + c.typed.firstX + " / " + c.typed.lastX + " / " +
                 c.typed.count + " / " + c.typed.k);
    std::int32_t point = -1;
    const table::FailurePlace place = placeOfRun(fields, point);
    EXPECT_EQ(point, c.point);
    EXPECT_EQ(place.lineColumn, c.lineColumn);
    EXPECT_EQ(place.field, c.field);
    EXPECT_EQ(place.start, c.start);
    // One Windows-1251 byte a character.
    const std::string text = utf8ToCp1251(table::textOf(fields, place.field));
    ASSERT_LE(place.start + place.length, static_cast<int>(text.size()));
    EXPECT_EQ(cp1251ToUtf8(text.substr(place.start, place.length)), c.token);
  }
}

// A syntax failure is shown where its token was typed: in the formula, or
// in the text put in for an X or a K; the command line's place stays the X
// or K that text stands in.
TEST(FailurePlace, ShowsTheFailingTokenWhereItWasTyped) {
  using F = TypedField;
  expectPlaces({
      {{"x*2"}, 0, "1:1", F::Formula, "x", 0},
      {{"EXP(X/4)"}, 0, "1:2", F::Formula, "X", 1},
      {{"foo(X)"}, 0, "1:1", F::Formula, "foo", 0},
      {{"X + жж"}, 0, "1:5", F::Formula, "жж", 4},
      {{"1+\r\n2*X+\r\nfoo"}, 0, "3:1", F::Formula, "foo", 10},
      // At the end of the formula: nothing to select, the caret behind it.
      {{"1+"}, 0, "1:3", F::Formula, "", 2},
      {{"K*X", "0", "2*pi", "256", "1+"}, 0, "1:2", F::Formula, "*", 1},
      {{"K*X", "0", "zz"}, 0, "1:3", F::LastX, "zz", 0},
      // Found at the bracket that closes the text: its end.
      {{"K*X", "0", "1+"}, 0, "1:3", F::LastX, "", 2},
      // A token of K's text and the formula's own characters: both in the formula.
      {{"Kq", "0", "2*pi", "256", "abc"}, 0, "1:1", F::Formula, "Kq", 0},
  });
}

// A calculation failure is shown as the operation that failed, the call
// with its arguments or the operator with its operands, in the field that
// holds it whole, else in the formula over the X and K it spans; the
// command line's place is its first character. A number that fails, or a
// bracket too deep, is its own token.
TEST(FailurePlace, ShowsTheFailingOperationWhereItWasTyped) {
  using F = TypedField;
  expectPlaces({
      {{"ln(0)+1"}, 0, "1:1", F::Formula, "ln(0)", 0},
      {{"2*ln(X)"}, 0, "1:3", F::Formula, "ln(X)", 2},
      {{"1/(X-pi)"}, 128, "1:1", F::Formula, "1/(X-pi)", 0},
      {{"X*(1/(X-pi))"}, 128, "1:4", F::Formula, "1/(X-pi)", 3},
      {{"X + 1e308*1e308"}, 0, "1:5", F::Formula, "1e308*1e308", 4},
      {{"max(X,\r\n 1e999)"}, 0, "2:2", F::Formula, "1e999", 9},
      // K's text and the formula's own characters: in the formula.
      {{"K/(X-pi)*40"}, 128, "1:1", F::Formula, "K/(X-pi)", 0},
      {{"K+X*2", "0", "2*pi", "256", "ln(0)"}, 0, "1:1", F::K, "ln(0)", 0},
      {{"K*X", "ln(0)"}, 0, "1:3", F::FirstX, "ln(0)", 0},
      {{"K*X", "ln(K-128)"}, 0, "1:3", F::FirstX, "ln(K-128)", 0},
      {{"K*X", "1/0"}, 0, "1:3", F::FirstX, "1/0", 0},
      {{"K*X", "5 - 1/0 "}, 0, "1:3", F::FirstX, "1/0", 4},
      {{"K*X", "0", "1", "1/0"}, 0, "1:3", F::Count, "1/0", 0},
  });
}

// The traced text is the engine's text, and each of its characters names a
// place that holds that character, or the X or the "%4" typed in a field
// that it was put in for, or (a closing bracket) the end of a field's text.
TEST(TracedText, IsTheEnginesTextWithEachCharactersOrigin) {
  const std::vector<Typed> cases = {
      {"K*sin(X) + K"},
      {"EXP(X)+MAX(X,K)", "K/2", "K*2"},
      {"X+X", "%2+1", "%3-X", "%4"},
      {"жX", "ж", "K", "12", "ъ+X"},
      {"", "1"},
      {"KK", "0", "1", "3", "%1"},
  };
  for (const auto& c : cases) {
    const table::Fields fields = c.fields();
    SCOPED_TRACE(c.formula + " / " + c.firstX + " / " + c.lastX + " / " + c.count + " / " + c.k);
    const table::TracedText traced = table::tracedPointText(fields, "7");
    ASSERT_EQ(traced.text, utf8ToCp1251(table::pointText(fields, "7")));
    ASSERT_EQ(traced.origins.size(), traced.text.size());
    const std::string formula = utf8ToCp1251(fields.formula);
    for (std::size_t i = 0; i < traced.text.size(); ++i) {
      const table::Origin& o = traced.origins[i];
      const std::string typed = utf8ToCp1251(table::textOf(fields, o.field));
      ASSERT_GE(o.index, 0) << i;
      ASSERT_LE(o.index, static_cast<int>(typed.size())) << i;
      const char there = o.index < static_cast<int>(typed.size()) ? typed[o.index] : '\0';
      const bool closes = o.index == static_cast<int>(typed.size()) && traced.text[i] == ')';
      const bool putInFor = o.field == TypedField::Formula ? there == 'X' : there == '%';
      EXPECT_TRUE(there == traced.text[i] || closes || putInFor) << i;
      ASSERT_GE(o.formulaIndex, 0) << i;
      ASSERT_LT(o.formulaIndex, static_cast<int>(formula.size())) << i;
      const char held = formula[static_cast<std::size_t>(o.formulaIndex)];
      EXPECT_TRUE(held == traced.text[i] || held == 'X' || held == 'K') << i;
    }
  }
}

}  // namespace
}  // namespace rovenda::test
