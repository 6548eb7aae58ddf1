#include "support/reference/format_str.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "reference/recorder.h"
#include "support/reference/memory.h"

namespace rovenda {
namespace {

// Formats `incoming` with `linked[k - 1]` read through argument k where it is
// given (an unset entry leaves argument k unlinked).
std::string format(int argCount, const std::string& mask,
                   const std::vector<std::optional<std::string>>& linked, const Value& incoming) {
  FormatStr formatter(argCount, mask);
  std::vector<std::unique_ptr<Memory>> sources;
  for (std::size_t k = 0; k < linked.size(); ++k) {
    if (!linked[k]) continue;
    sources.push_back(std::make_unique<Memory>(Value::ofString(*linked[k])));
    formatter.argument(static_cast<int>(k) + 1).connect(*sources.back(), 0);
  }
  return test::textFiredBy(formatter, formatter.onResult, incoming);
}

TEST(FormatStr, FillsPlaceholdersByTheirRules) {
  const std::string xMask = "((1-(%4)/(%3))*(%1)+((%4)/(%3))*(%2))";
  struct Case {
    int argCount;
    std::string mask;
    std::vector<std::optional<std::string>> linked;
    Value incoming;
    std::string expected;
  };
  const Case cases[] = {
      {4,
       xMask,
       {"0", "2*pi", "256"},
       Value::ofInteger(5),
       "((1-(5)/(256))*(0)+((5)/(256))*(2*pi))"},
      // a placeholder inside an earlier argument is filled by a later pass
      {4, xMask, {"%2", "%4", "%1"}, Value::ofInteger(7), "((1-(7)/(%1))*(7)+((7)/(%1))*(7))"},
      {3, "%1%2%3", {"&", std::nullopt, ", "}, Value::ofString("80"), "&80, "},
      {3, "%1%2%3", {"%2", std::nullopt, ", "}, Value::ofString("80"), "8080, "},
      {3, "%1%2%3", {"%1", std::nullopt, ", "}, Value::ofString("80"), "%180, "},
      {3, "%1%2%3", {"%%", std::nullopt, ", "}, Value::ofString("80"), "%%80, "},
      {3, "%1%2%3", {"", std::nullopt, ""}, Value::ofString("80"), "80"},
      // a placeholder followed at once by a digit is not one
      {1, "%12 %1 %10 %1x", {"a"}, Value{}, "%12 a %10 ax"},
      {2, "%1%2", {"%", "1"}, Value{}, "%1"},  // "%" + "%2" makes "%%2"; pass 2 fills it
      {1, "%1%1", {"ab"}, Value{}, "abab"},
      // unlinked arguments all take the incoming value's text
      {2, "%1-%2", {}, Value::ofInteger(-7), "-7--7"},
      {0, "%1 stays", {}, Value::ofString("v"), "%1 stays"},
      {1, "Ж%1Ж", {}, Value::ofString("жж"), "ЖжжЖ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask + " -> " + c.expected);
    EXPECT_EQ(format(c.argCount, c.mask, c.linked, c.incoming), c.expected);
  }
}

TEST(FormatStr, LinkedArgumentsAreReadForEveryValue) {
  FormatStr formatter(2, "%1:%2");
  Memory prefix(Value::ofString("a"));
  formatter.argument(1).connect(prefix, 0);
  test::Recorder sink;
  formatter.onResult.connect(sink, 0);

  formatter.input(0, Value::ofInteger(1));
  prefix.input(0, Value::ofString("b"));
  formatter.input(0, Value::ofInteger(2));

  EXPECT_EQ(sink.texts(), (std::vector<std::string>{"a:1", "b:2"}));
}

}  // namespace
}  // namespace rovenda
