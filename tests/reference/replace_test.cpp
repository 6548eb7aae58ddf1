#include "support/reference/replace.h"

#include <gtest/gtest.h>

#include "reference/recorder.h"
#include "support/reference/memory.h"

namespace rovenda {
namespace {

using test::Recorder;

TEST(Replace, ReplacesEveryOccurrenceLeftToRightWithoutSearchingInsertedText) {
  struct Case {
    std::string source, search, replacement, expected;
  };
  const Case cases[] = {
      {"K*sin(X) + K", "X", "(x0)", "K*sin((x0)) + K"},
      {"EXP(X)", "X", "(e)", "E(e)P((e))"},
      {"exp(X)", "X", "1", "exp(1)"},
      {"x*2", "X", "1", "x*2"},  // case-sensitive
      {"MAX(X,1) XOR 2", "X", "_", "MA_(_,1) _OR 2"},
      {"aXb", "X", "XX", "aXXb"},  // not searched again: no endless growth
      {"XXX", "X", "X", "XXX"},
      {"aaa", "aa", "b", "ba"},      // goes on behind the replaced text
      {"K*X", "K", "1+1", "1+1*X"},  // no parentheses added
      {"", "X", "1", ""},
      {"Икс X", "X", "Ж", "Икс Ж"},
      {"abc", "", "z", "abc"},  // an empty search text occurs nowhere
      {"abc", "c", "", "ab"},
      {"ab%", "%1", "z", "ab%"},  // the first byte of the search text at the very end
      {"%%1", "%1", "z", "%z"},   // a first byte that starts no occurrence
      {"X%1%1", "%1", "%1", "X%1%1"},
      {"ab", "abc", "z", "ab"},  // longer than the text
      {"abc", "abc", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source + " / " + c.search + " / " + c.replacement);
    Replace replace;
    Memory source(Value::ofString(c.source));
    Memory search(Value::ofString(c.search));
    Memory replacement(Value::ofString(c.replacement));
    replace.source.connect(source, 0);
    replace.search.connect(search, 0);
    replace.replacement.connect(replacement, 0);
    EXPECT_EQ(test::textFiredBy(replace, replace.onResult, Value{}), c.expected);
  }
}

TEST(Replace, UnlinkedTextsTakeTheIncomingValue) {
  // The two replacers of a calculation run: X from the formula, then K over
  // the whole result, the inserted X expression included.
  Memory formula(Value::ofString("K*X"));
  Memory xName(Value::ofString("X"));
  Memory kName(Value::ofString("K"));
  Memory kText(Value::ofString("1+1"));
  Replace xReplacer;
  Replace kReplacer;
  Recorder sink;
  xReplacer.source.connect(formula, 0);
  xReplacer.search.connect(xName, 0);
  xReplacer.onResult.connect(kReplacer, 0);
  kReplacer.search.connect(kName, 0);
  kReplacer.replacement.connect(kText, 0);
  kReplacer.onResult.connect(sink, 0);

  xReplacer.input(0, Value::ofString("(K/64)"));

  EXPECT_EQ(sink.texts(), (std::vector<std::string>{"1+1*(1+1/64)"}));
}

TEST(Replace, AnyTextMayComeFromTheIncomingValue) {
  Replace replace;
  Memory source(Value::ofString("a-b-c"));
  Memory replacement(Value::ofString("+"));
  replace.source.connect(source, 0);
  replace.replacement.connect(replacement, 0);
  EXPECT_EQ(test::textFiredBy(replace, replace.onResult, Value::ofString("-")), "a+b+c");
}

}  // namespace
}  // namespace rovenda
