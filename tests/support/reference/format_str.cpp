/*
 * On input 0, reads every argument in order and fires the mask filled with their texts.
 */
#include "support/reference/format_str.h"

#include <algorithm>

#include "support/reference/replace.h"
#include "table/substitution.h"

namespace rovenda {

FormatStr::FormatStr(int argCount, std::string mask)
    : arguments_(static_cast<std::size_t>(std::max(argCount, 0))), mask_(std::move(mask)) {}

void FormatStr::input(int point, const Value& value) {
  if (point != 0) return;
  std::vector<std::string> texts;
  for (const DataLink& argument : arguments_) texts.push_back(textOf(argument, value));
  // The views point into texts, which outlives the fillMask call.
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  onResult.fire(Value::ofString(table::fillMask(mask_, views)));
}

}  // namespace rovenda
