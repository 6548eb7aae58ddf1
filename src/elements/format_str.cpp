#include "elements/format_str.h"

#include <algorithm>

#include "elements/replace.h"

namespace rovenda {
namespace {

bool notLedByDigit(std::string_view rest) { return rest.empty() || rest[0] < '0' || rest[0] > '9'; }

}  // namespace

FormatStr::FormatStr(int argCount, std::string mask)
    : arguments_(static_cast<std::size_t>(std::max(argCount, 0))), mask_(std::move(mask)) {}

void FormatStr::input(int point, const Value& value) {
  if (point == 0) format(value);
}

void FormatStr::format(const Value& value) {
  std::string text = mask_;
  for (std::size_t k = 1; k <= arguments_.size(); ++k) {
    const DataLink& link = arguments_[k - 1];
    const std::string argument = (link.linked() ? link.read() : value).toText();
    text = replaceEvery(text, "%" + std::to_string(k), argument, notLedByDigit);
  }
  onResult.fire(Value::ofString(std::move(text)));
}

}  // namespace rovenda
