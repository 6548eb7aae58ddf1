/*
 * Checks that a string list sends, on its output, the line whose number arrives at point 0, as a
 * string, or an empty text when that number lies outside the list.
 */
#include "elements/kit/str_list.h"

#include <gtest/gtest.h>

#include "recorder.h"

namespace rovenda {
namespace {

TEST(StrList, SendsTheLineWithTheGivenNumberOrAnEmptyText) {
  StrList list({"! синтаксическая ошибка !", "! ошибка вычислений !"});
  test::Recorder sink;
  list.onLine.connect(sink, 0);

  const Value indexes[] = {Value::ofInteger(1), Value::ofInteger(0),  Value::ofString("1"),
                           Value::ofInteger(2), Value::ofInteger(-1), Value{},
                           Value::ofString("x")};
  for (const Value& index : indexes) list.input(0, index);

  EXPECT_EQ(sink.texts(),
            (std::vector<std::string>{"! ошибка вычислений !", "! синтаксическая ошибка !",
                                      "! ошибка вычислений !", "", "", "! синтаксическая ошибка !",
                                      "! синтаксическая ошибка !"}));
  for (const auto& call : sink.calls) EXPECT_EQ(call.value.type, ValueType::String);
}

}  // namespace
}  // namespace rovenda
