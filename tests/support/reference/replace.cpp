#include "support/reference/replace.h"

#include "table/substitution.h"

namespace rovenda {

std::string textOf(const DataLink& link, const Value& incoming) {
  return link.linked() ? link.read().toText() : incoming.toText();
}

void Replace::input(int point, const Value& value) {
  if (point != 0) return;
  std::string result;
  table::replaceEvery(result, textOf(source, value), textOf(search, value),
                      textOf(replacement, value));
  onResult.fire(Value::ofString(std::move(result)));
}

}  // namespace rovenda
