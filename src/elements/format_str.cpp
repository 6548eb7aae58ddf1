#include "elements/format_str.h"

#include <algorithm>

#include "elements/replace.h"

namespace rovenda {
namespace {

bool notLedByDigit(std::string_view rest) { return rest.empty() || rest[0] < '0' || rest[0] > '9'; }

// "%1" to "%n".
std::vector<std::string> placeholders(std::size_t n) {
  std::vector<std::string> texts;
  for (std::size_t k = 1; k <= n; ++k) texts.push_back(std::string(1, '%').append(std::to_string(k)));
  return texts;
}

}  // namespace

FormatStr::FormatStr(int argCount, std::string mask)
    : arguments_(static_cast<std::size_t>(std::max(argCount, 0))),
      placeholders_(placeholders(arguments_.size())),
      mask_(Value::ofString(std::move(mask))) {}

void FormatStr::input(int point, const Value& value) {
  if (point == 0) format(value);
}

void FormatStr::format(const Value& value) {
  const auto passes = scratch_.lease();
  const std::size_t count = arguments_.size();
  if (passes->empty()) passes->resize(count);  // a set once sized stays so
  const Value* made = &mask_;
  bool asLastTime = true;  // arguments 1 to k are the texts of the last value
  for (std::size_t k = 1; k <= count; ++k) {
    Pass& pass = (*passes)[k - 1];
    // Compared, kept and put in before anything else is read or fired.
    const std::string_view argument = pass.reader.readForImmediateUse(arguments_[k - 1], value);
    asLastTime = asLastTime && pass.done && argument == pass.argument;
    if (!asLastTime) {
      pass.done = false;
      pass.argument.assign(argument);
      replaceEvery(pass.made.resetToString(), made->string, placeholders_[k - 1], argument,
                   notLedByDigit);
      pass.done = true;
    }
    made = &pass.made;
  }
  onResult.fire(*made);
}

}  // namespace rovenda
