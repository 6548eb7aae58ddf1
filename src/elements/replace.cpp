#include "elements/replace.h"

namespace rovenda {
namespace {

// The text of a data input when it is linked, else the incoming value's text.
std::string textOf(const DataLink& link, const Value& incoming) {
  return (link.linked() ? link.read() : incoming).toText();
}

}  // namespace

void Replace::input(int point, const Value& value) {
  if (point == 0) replace(value);
}

void Replace::replace(const Value& value) {
  const std::string text = textOf(source, value);
  const std::string searched = textOf(search, value);
  const std::string inserted = textOf(replacement, value);
  onResult.fire(Value::ofString(replaceEvery(text, searched, inserted)));
}

std::string replaceEvery(std::string_view text, std::string_view search, std::string_view insert,
                         bool (*acceptRest)(std::string_view rest)) {
  if (search.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;  // text before this is already in the result
  std::size_t at = text.find(search);
  while (at != std::string_view::npos) {
    const std::size_t behind = at + search.size();
    if (acceptRest != nullptr && !acceptRest(text.substr(behind))) {
      at = text.find(search, at + 1);
      continue;
    }
    result.append(text.substr(copied, at - copied)).append(insert);
    copied = behind;
    at = text.find(search, behind);
  }
  result.append(text.substr(copied));
  return result;
}

}  // namespace rovenda
