/*
 * Tests how a formula element fills its argument references %n. Values come from linked sources,
 * or from the incoming value's items when a reference is unlinked or its source answers the
 * no-value marker. Arrays, matrices and calls are reached through %n[i], %n[r, c] and %n(...). A
 * Harness wraps the element with recorders for computed and failed values, and Source objects
 * answer requests and record them. Failures are checked by kind (0 for syntax, 1 for calculation)
 * and by line:column place. NamingHarness adds a resolver on argument 1 for names the formula does
 * not know.
 */
#include <gtest/gtest.h>

#include <string>

#include "reference/element_support.h"

namespace rovenda::test {
namespace {

// Arriving as an argument, this marker value makes the calculation fail. Its integer chooses the
// kind: zero or below gives 0, above zero gives 1.
Value exceptionMarker(std::int32_t integer) {
  Value v;
  v.string = "MathParse Exception";
  v.integer = integer;
  return v;
}

// A two-item list is the incoming shape that supplies successive unlinked arguments.
Value pair(Value a, Value b) { return Value::list({std::move(a), std::move(b)}); }

// An array of the reals 10, 20, 30 at the indices 0, 1, 2; other indices give nothing.
class TestArray : public ArrayData {
 public:
  // Every requested index is recorded so tests can check the read order. Only exactly 0, 1 and 2
  // succeed, giving 10, 20 and 30. 0.5 or 7 give false.
  bool readItem(double index, Value& out) const override {
    indices.push_back(index);
    if (index != 0 && index != 1 && index != 2) return false;
    out = Value::ofReal(10 * (index + 1));
    return true;
  }
  mutable std::vector<double> indices;
};

// A matrix whose item (r, c) is the integer 10 r + c, or empty outside 0..9.
class TestMatrix : public MatrixData {
 public:
  // Outside 0..9 this leaves out untouched yet still returns true, so the element must judge the
  // item by what it holds.
  bool readItem(std::int32_t row, std::int32_t column, Value& out) const override {
    if (row >= 0 && row < 10 && column >= 0 && column < 10)
      out = Value::ofInteger(10 * row + column);
    return true;
  }
};

// The captured value is answered to every request, whatever the request holds.
Source answering(Value v) {
  return Source([v](const Value&) { return v; });
}

// The real that one calculation sends.
double computedBy(Harness& h, const Value& incoming = Value{}) {
  // Counting from the current size lets one harness be calculated repeatedly. The 0.0 fallback is
  // returned only after an expectation has already failed.
  const std::size_t before = h.computed.values.size();
  h.calculate(incoming);
  EXPECT_EQ(h.failed.values.size(), 0u) << "failed at " << h.element.failurePlace();
  EXPECT_EQ(h.computed.values.size(), before + 1);
  return h.computed.values.size() > before ? h.computed.values.back().real : 0.0;
}

TEST(MathParseArguments, UnlinkedArgumentsTakeTheIncomingItemsInTheOrderFirstNeeded) {
  Harness h(settingsFor("%2 - %1", 2));
  // %2 is needed first, so it takes the first item, 10. %1 takes the second, 20. 10 - 20 gives
  // -10.
  EXPECT_EQ(computedBy(h, pair(Value::ofInteger(10), Value::ofInteger(20))), -10.0);
}

TEST(MathParseArguments, ValuesOfEveryTypeBecomeReals) {
  // "x1,5" reads as 15, and the empty value and the no-value marker both read as 0.
  const struct {
    Value value;
    double real;
  } cases[] = {
      {Value::ofInteger(-7), -7},    {Value::ofReal(2.25), 2.25},
      {Value::ofString("17"), 17},   {Value::ofString("-2.5e1"), -25},
      {Value::ofString("x1,5"), 15}, {Value{}, 0},
      {Value::noValue(), 0},         {Value::ofString("0.3"), 0.30000000000000004},
  };
  for (const auto& c : cases) {
    Harness h(settingsFor("%1", 1));
    EXPECT_EQ(computedBy(h, c.value), c.real) << c.value.toText();
  }
}

TEST(MathParseArguments, EachArgumentIsReadOncePerCalculation) {
  int reads = 0;
  Source source([&reads](const Value&) { return Value::ofInteger(++reads); });
  Harness h(settingsFor("%1 + %1 * %1", 1));
  h.element.argument(1).connect(source, 0);
  // All three %1 share one read per calculation: the first read gives 1, so 1 + 1*1 = 2.
  EXPECT_EQ(computedBy(h), 2.0);  // 1 + 1 * 1
  EXPECT_EQ(computedBy(h), 6.0);  // read again in the next calculation: 2 + 2 * 2
  EXPECT_EQ(reads, 2);
}

TEST(MathParseArguments, LinkedPointsAnswerFirstAndTheNoValueMarkerFallsBackToTheIncomingItems) {
  Source five = answering(Value::ofInteger(5));
  Source nothing = answering(Value::noValue());
  Source empty = answering(Value{});
  Harness h(settingsFor("%1 * 100 + %2 * 10 + %3", 3));
  // %1 answers no value and takes the first incoming item, 7. %2 gives 5 and %3 gives 0, so 700 +
  // 50 + 0 = 750.
  h.element.argument(1).connect(nothing, 0);
  h.element.argument(2).connect(five, 0);
  h.element.argument(3).connect(empty, 0);
  // %1 gives nothing and takes the first incoming item; %3's empty answer is 0.
  EXPECT_EQ(computedBy(h, pair(Value::ofInteger(7), Value::ofInteger(9))), 750.0);
  // A plain reference asks its source with an empty request.
  EXPECT_TRUE(five.requests.at(0).isEmpty());
}

TEST(MathParseArguments, AnExhaustedIncomingValueGivesZero) {
  Harness h(settingsFor("%1 + %2 + %3 + 1", 3));
  // %1 takes the single item 4. %2 and %3 find no items left and read as 0, so the result is 4 + 0
  // + 0 + 1 = 5.
  EXPECT_EQ(computedBy(h, Value::ofInteger(4)), 5.0);
}

TEST(MathParseArguments, TheExceptionMarkerFailsWithTheKindItCarries) {
  const struct {
    std::int32_t integer;
    int kind;
  } cases[] = {{0, 0}, {-3, 0}, {1, 1}, {42, 1}};
  for (const auto& c : cases) {
    Harness h(settingsFor("1 + %1 * 2", 1));
    h.calculate(exceptionMarker(c.integer));
    EXPECT_TRUE(h.computed.values.empty());
    ASSERT_EQ(h.failed.values.size(), 1u);
    EXPECT_EQ(h.failed.values[0].integer, c.kind) << c.integer;
    EXPECT_EQ(h.element.failurePlace(), "1:8");  // the token behind the reference
  }
}

TEST(MathParseArguments, ArgumentNumbersBeyondTheCountOrEqualToNameArgAreSyntaxFailures) {
  MathParse::Settings s = settingsFor("%1 + %2", 2);
  // nameArg 2 makes %2 unusable as a plain reference, so parsing fails at 1:6, where "%2" begins.
  s.nameArg = 2;
  Harness h(s);
  h.calculate(pair(Value::ofInteger(1), Value::ofInteger(2)));
  ASSERT_EQ(h.failed.values.size(), 1u);
  EXPECT_EQ(h.failed.values[0].integer, 0);
  EXPECT_EQ(h.element.failurePlace(), "1:6");

  // With no argument count given, %1 is out of range, as the syntax failure shows.
  Harness none(settingsFor("%1"));
  none.calculate(Value::ofInteger(1));
  ASSERT_EQ(none.failed.values.size(), 1u);
  EXPECT_EQ(none.failed.values[0].integer, 0);
}

TEST(MathParseArguments, ArgumentTextsThatOverflowAreCalculationFailures) {
  Harness h(settingsFor("%1", 1));
  // "1e400" is beyond the double range, so reading it fails as a calculation, not as syntax.
  h.calculate(Value::ofString("1e400"));
  ASSERT_EQ(h.failed.values.size(), 1u);
  EXPECT_EQ(h.failed.values[0].integer, 1);
}

TEST(MathParseArrays, ItemsAreReadWithTheIndexAsAReal) {
  TestArray array;
  Source source = answering(Value::ofArray(array));
  // %1[1] is 20. %1[0] is 10, and 10/5 indexes 2, giving 30. The sum is 50, and the indices are
  // read in the order 1, 0, 2.
  Harness h(settingsFor("%1[1] + %1[%1[0] / 5]", 1));
  h.element.argument(1).connect(source, 0);
  EXPECT_EQ(computedBy(h), 20.0 + 30.0);
  EXPECT_EQ(array.indices, (std::vector<double>{1, 0, 2}));
}

TEST(MathParseArrays, Failures) {
  TestArray array;
  Source arraySource = answering(Value::ofArray(array));
  Source numberSource = answering(Value::ofInteger(3));
  // The place is the column of the closing bracket, or the column just past the end of the text
  // when the bracket is missing.
  const struct {
    const char* formula;
    Source* source;
    int kind;
    const char* place;
  } cases[] = {
      {"%1[7]", &arraySource, 1, "1:5"},  // the array gives no item 7
      {"%1[0.5]", &arraySource, 1, "1:7"},
      {"%1[0]", &numberSource, 1, "1:5"},    // no array behind the point
      {"%1[0]", nullptr, 1, "1:5"},          // nothing linked
      {"%1[0", &arraySource, 0, "1:5"},      // missing "]"
      {"%1[0", &numberSource, 1, "1:5"},     // no array is found before "]" is missed
      {"%1[0, 1]", &arraySource, 1, "1:5"},  // an array is no matrix
  };
  for (const auto& c : cases) {
    Harness h(settingsFor(c.formula, 1));
    if (c.source != nullptr) h.element.argument(1).connect(*c.source, 0);
    h.calculate();
    ASSERT_EQ(h.failed.values.size(), 1u) << c.formula;
    EXPECT_EQ(h.failed.values[0].integer, c.kind) << c.formula;
    EXPECT_EQ(h.element.failurePlace(), c.place) << c.formula;
  }
}

TEST(MathParseMatrices, IndicesAreRoundedToNearestWithTiesToEven) {
  TestMatrix matrix;
  Source source = answering(Value::ofMatrix(matrix));
  const struct {
    const char* formula;
    double value;
  } cases[] = {{"%1[1, 2]", 12}, {"%1[2.5, 3.5]", 24}, {"%1[1.5, 0.4]", 20}, {"%1[9, 9] + 1", 100}};
  for (const auto& c : cases) {
    Harness h(settingsFor(c.formula, 1));
    h.element.argument(1).connect(source, 0);
    EXPECT_EQ(computedBy(h), c.value) << c.formula;
  }
}

TEST(MathParseMatrices, AnEmptyItemOrAMissingMatrixIsACalculationFailure) {
  TestMatrix matrix;
  TestArray array;
  Source matrixSource = answering(Value::ofMatrix(matrix));
  Source arraySource = answering(Value::ofArray(array));
  // Row 10 and column 1e19 fall outside the matrix's items, and an array answers no matrix form.
  // All three are calculation failures. A missing bracket is a syntax failure.
  const struct {
    const char* formula;
    Source* source;
    int kind;
  } cases[] = {
      {"%1[10, 0]", &matrixSource, 1},
      {"%1[0, 1e19]", &matrixSource, 1},
      {"%1[0, 0]", &arraySource, 1},
      {"%1[0, 0", &matrixSource, 0},
  };
  for (const auto& c : cases) {
    Harness h(settingsFor(c.formula, 1));
    h.element.argument(1).connect(*c.source, 0);
    h.calculate();
    ASSERT_EQ(h.failed.values.size(), 1u) << c.formula;
    EXPECT_EQ(h.failed.values[0].integer, c.kind) << c.formula;
  }
}

TEST(MathParseCalls, TheLinkedPointGetsTheValuesAsRealsAndIsAskedEveryTime) {
  // The adder sums the reals in a request. %1(1, 2*3) sends 1 and 6 and gets 7, and %1(4) gets 4,
  // so the total is 11 and the source is asked twice.
  Source adder([](const Value& request) {
    double sum = 0;
    for (const Value& item : itemsOf(request)) sum += item.real;
    return Value::ofReal(sum);
  });
  Harness h(settingsFor("%1(1, 2*3) + %1(4)", 1));
  h.element.argument(1).connect(adder, 0);
  EXPECT_EQ(computedBy(h), 11.0);
  ASSERT_EQ(adder.requests.size(), 2u);
  const std::vector<Value> first = itemsOf(adder.requests[0]);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].type, ValueType::Real);
  EXPECT_EQ(first[1].real, 6.0);
}

TEST(MathParseCalls, NoAnswerIsACalculationFailure) {
  Source empty = answering(Value{});
  // Both an empty answer and no link at all fail as a calculation at 1:5, the closing parenthesis.
  for (Source* source : {&empty, static_cast<Source*>(nullptr)}) {
    Harness h(settingsFor("%1(2)", 1));
    if (source != nullptr) h.element.argument(1).connect(*source, 0);
    h.calculate(Value::ofInteger(5));
    ASSERT_EQ(h.failed.values.size(), 1u);
    EXPECT_EQ(h.failed.values[0].integer, 1);
    EXPECT_EQ(h.element.failurePlace(), "1:5");
  }
}

// A resolver that knows names starting with "K" (as 100 plus its values)
// and answers nothing for any other name.
Source nameResolver() {
  // The request items are the name first, then the call's arguments as reals. So Kf(1, 2) answers
  // 103.
  return Source([](const Value& request) {
    const std::vector<Value> items = itemsOf(request);
    if (items.empty() || items[0].string.empty() || items[0].string[0] != 'K') return Value{};
    double v = 100;
    for (std::size_t i = 1; i < items.size(); ++i) v += items[i].real;
    return Value::ofReal(v);
  });
}

// A formula element whose argument 1 resolves unknown names through nameResolver().
struct NamingHarness {
  // resolver is declared before harness, so it exists before the settings lambda runs. The link is
  // made in the body, once both members are built.
  explicit NamingHarness(const char* formula, int argCount = 1)
      : resolver(nameResolver()), harness([&] {
          MathParse::Settings s = settingsFor(formula, argCount);
          s.nameArg = 1;
          return s;
        }()) {
    harness.element.argument(1).connect(resolver, 0);
  }
  Source resolver;
  Harness harness;
};

TEST(MathParseNames, UnknownNamesAreResolvedThroughTheNameArgument) {
  NamingHarness n("Kx + Kf(1, 2) * 2");
  // Kx answers 100 and Kf(1, 2) answers 103, so 100 + 103*2 = 306. Request 1 holds the name and
  // both arguments.
  EXPECT_EQ(computedBy(n.harness), 100.0 + 103.0 * 2);
  ASSERT_EQ(n.resolver.requests.size(), 2u);
  const std::vector<Value> call = itemsOf(n.resolver.requests[1]);
  ASSERT_EQ(call.size(), 3u);
  EXPECT_EQ(call[0].string, "Kf");
  EXPECT_EQ(call[2].real, 2.0);
}

TEST(MathParseNames, TheNameIsHandedOnAsWrittenInUtf8) {
  NamingHarness n("KxY + Жук");
  n.harness.calculate();
  ASSERT_EQ(n.resolver.requests.size(), 2u);
  EXPECT_EQ(itemsOf(n.resolver.requests[0])[0].string, "KxY");
  EXPECT_EQ(itemsOf(n.resolver.requests[1])[0].string, "Жук");
  // "Жук" stays unknown: a syntax failure on the name, counted in characters.
  ASSERT_EQ(n.harness.failed.values.size(), 1u);
  EXPECT_EQ(n.harness.failed.values[0].integer, 0);
  EXPECT_EQ(n.harness.element.failurePlace(), "1:7");
}

TEST(MathParseNames, AnUnresolvedCallFailsOnTheNameAfterItsArgumentsWereEvaluated) {
  NamingHarness n("1 + foo(%2, 3)", 2);
  int reads = 0;
  Source counted([&reads](const Value&) { return Value::ofInteger(++reads); });
  n.harness.element.argument(2).connect(counted, 0);
  n.harness.calculate();
  // The argument %2 is read once before the unknown name fails at 1:5, where "foo" begins.
  EXPECT_EQ(reads, 1);
  ASSERT_EQ(n.harness.failed.values.size(), 1u);
  EXPECT_EQ(n.harness.element.failurePlace(), "1:5");
}

TEST(MathParseNames, WithoutANameArgumentEveryUnknownNameIsASyntaxFailure) {
  // nameArg 0, 2 (beyond the count of 1) and -1 give no resolver, so "Kx" fails as syntax at its
  // first character.
  for (const int nameArg : {0, 2, -1}) {
    MathParse::Settings s = settingsFor("1 + Kx", 1);
    s.nameArg = nameArg;
    Harness h(s);
    h.calculate();
    ASSERT_EQ(h.failed.values.size(), 1u) << nameArg;
    EXPECT_EQ(h.failed.values[0].integer, 0);
    EXPECT_EQ(h.element.failurePlace(), "1:5");
  }
}

}  // namespace
}  // namespace rovenda::test
