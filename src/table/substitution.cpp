#include "table/substitution.h"

#include <cstring>
#include <vector>

namespace rovenda::table {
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

bool notLedByDigit(std::string_view rest) { return rest.empty() || rest[0] < '0' || rest[0] > '9'; }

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

std::string fillMask(std::string_view mask, std::span<const std::string_view> texts) {
  std::string made(mask);
  std::string next;
  for (std::size_t k = 1; k <= texts.size(); ++k) {
    replaceEvery(next, made, "%" + std::to_string(k), texts[k - 1], notLedByDigit);
    made.swap(next);
  }
  return made;
}

std::string xExpression(const Fields& fields, std::string_view point) {
  const std::string_view texts[] = {fields.firstX, fields.lastX, fields.count, point};
  return fillMask(XExpressionMask, texts);
}

std::string pointText(const Fields& fields, std::string_view point) {
  std::string withX;
  std::string withK;
  replaceEvery(withX, fields.formula, "X", xExpression(fields, point));
  replaceEvery(withK, withX, "K", fields.k);
  return withK;
}

}  // namespace rovenda::table
