// A value copied onto another takes every part of it, whatever the target
// held before, and a value copied onto itself stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference/same_value.h"
#include "support/reference/value.h"

namespace rovenda {
namespace {

using test::expectSameValue;

// Longer than the usual small-string buffers, so copies of it go through a heap-held string.
const std::string kLongText = "a text too long to be kept inside the string object itself";

// An array whose readItem never yields an item, enough for Value::ofArray to refer to.
struct NoItems : ArrayData {
  bool readItem(double, Value&) const override { return false; }
};

std::vector<Value> sampleValues(const ArrayData& array) {
  Value withEveryPart = Value::list({Value::ofReal(2.5), Value::ofString(kLongText)});
  // Setting integer on a list gives a value with several parts at once.
  withEveryPart.integer = 9;
  return {Value{},
          Value::noValue(),
          Value::ofInteger(-7),
          Value::ofReal(0.5),
          Value::ofString(""),
          Value::ofString("K"),
          Value::ofString(kLongText),
          Value::ofArray(array),
          Value::list({Value::ofInteger(1), Value::ofInteger(2)}),
          withEveryPart};
}

TEST(ValueCopy, EveryValueCopiedOntoEveryOtherBecomesItsEqual) {
  const NoItems array;
  const std::vector<Value> values = sampleValues(array);
  for (std::size_t from = 0; from < values.size(); ++from) {
    for (std::size_t onto = 0; onto < values.size(); ++onto) {
      SCOPED_TRACE(std::to_string(from) + " onto " + std::to_string(onto));
      // target first holds the other sample, so the copy must replace every part it had. When from
      // equals onto, this copies an equal value; it is not a self-assignment.
      Value target = values[onto];
      target = values[from];
      expectSameValue(target, values[from]);
    }
  }
}

TEST(ValueCopy, AValueCopiedOntoItselfStaysAsItWas) {
  const NoItems array;
  for (const Value& sample : sampleValues(array)) {
    Value value = sample;
    // Assigning through a reference makes the right side the very same object.
    const Value& same = value;
    value = same;
    expectSameValue(value, sample);
  }
}

}  // namespace
}  // namespace rovenda
