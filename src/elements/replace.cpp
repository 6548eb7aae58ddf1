#include "elements/replace.h"

#include <cstring>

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

namespace {

// Whether `length` bytes at `a` and at `b` are the same; inline, as they are
// the one or two bytes of a name or placeholder after its first.
bool sameBytes(const char* a, const char* b, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

void replaceEvery(std::string& out, std::string_view text, std::string_view search,
                  std::string_view insert, bool (*acceptRest)(std::string_view rest)) {
  out.clear();
  const char* const end = text.data() + text.size();
  const char* copied = text.data();  // text before this is already in `out`
  if (!search.empty() && search.size() <= text.size()) {
    // An occurrence starts before `last`; memchr finds each candidate start.
    const char* const last = end - (search.size() - 1);
    const std::size_t restOfSearch = search.size() - 1;
    const char* from = copied;
    while (from < last) {
      const char* at = static_cast<const char*>(
          std::memchr(from, search.front(), static_cast<std::size_t>(last - from)));
      if (at == nullptr) break;
      const char* const behind = at + search.size();
      if (!sameBytes(at + 1, search.data() + 1, restOfSearch) ||
          (acceptRest != nullptr && !acceptRest(std::string_view(behind, end)))) {
        from = at + 1;
        continue;
      }
      out.append(copied, static_cast<std::size_t>(at - copied)).append(insert);
      copied = from = behind;
    }
  }
  out.append(copied, static_cast<std::size_t>(end - copied));
}

}  // namespace rovenda
