#include "elements/replace.h"

namespace rovenda {

void Replace::input(int point, const Value& value) {
  if (point == 0) replace(value);
}

void Replace::replace(const Value& value) {
  const auto buffers = scratch_.lease();
  const std::string_view text = buffers->source.read(source, value);
  const std::string_view searched = buffers->search.read(search, value);
  const std::string_view inserted = buffers->replacement.read(replacement, value);
  replaceEvery(buffers->result.resetToString(), text, searched, inserted);
  onResult.fire(buffers->result);
}

void replaceEvery(std::string& out, std::string_view text, std::string_view search,
                  std::string_view insert, bool (*acceptRest)(std::string_view rest)) {
  out.clear();
  std::size_t copied = 0;  // text before this is already in `out`
  if (!search.empty()) {
    std::size_t at = text.find(search);
    while (at != std::string_view::npos) {
      const std::size_t behind = at + search.size();
      if (acceptRest != nullptr && !acceptRest(text.substr(behind))) {
        at = text.find(search, at + 1);
        continue;
      }
      out.append(text.data() + copied, at - copied).append(insert);
      copied = behind;
      at = text.find(search, behind);
    }
  }
  out.append(text.data() + copied, text.size() - copied);
}

}  // namespace rovenda
