#include "table/traced_text.h"

#include <array>

#include "engine/cp1251.h"
#include "table/substitution.h"

namespace rovenda::table {
namespace {

using AcceptRest = bool (*)(std::string_view rest);

// A text the program makes (the X expression's mask, the point's number):
// its characters have no origin until it is put in for an X.
TracedText made(std::string_view text) { return {std::string(text), {text.size(), Origin{}}}; }

TracedText typed(const Fields& fields, TypedField field) {
  TracedText traced{utf8ToCp1251(textOf(fields, field)), {}};
  for (int i = 0; i < static_cast<int>(traced.text.size()); ++i) {
    traced.origins.push_back({field, i, -1});
  }
  return traced;
}

// The starts of the occurrences of `search` that replaceEvery() replaces.
std::vector<std::size_t> occurrences(std::string_view text, std::string_view search,
                                     AcceptRest acceptRest) {
  std::vector<std::size_t> found;
  if (search.empty()) return found;
  for (std::size_t at = text.find(search); at != std::string_view::npos;) {
    const std::size_t behind = at + search.size();
    if (acceptRest != nullptr && !acceptRest(text.substr(behind))) {
      at = text.find(search, at + 1);
      continue;
    }
    found.push_back(at);
    at = text.find(search, behind);
  }
  return found;
}

// A character put in for `replaced`: it keeps its own field, unless it has
// none yet, and stands in the formula where `replaced` stood.
Origin putIn(const Origin& replaced, const Origin& inserted) {
  Origin origin = inserted.index < 0 ? replaced : inserted;
  origin.formulaIndex = replaced.formulaIndex;
  return origin;
}

void appendPart(TracedText& out, const TracedText& text, std::size_t from, std::size_t to) {
  out.text.append(text.text, from, to - from);
  out.origins.insert(out.origins.end(), text.origins.begin() + static_cast<std::ptrdiff_t>(from),
                     text.origins.begin() + static_cast<std::ptrdiff_t>(to));
}

// replaceEvery() on traced texts.
TracedText replaced(const TracedText& text, std::string_view search, const TracedText& insert,
                    AcceptRest acceptRest = nullptr) {
  TracedText out;
  std::size_t copied = 0;
  for (const std::size_t at : occurrences(text.text, search, acceptRest)) {
    appendPart(out, text, copied, at);
    out.text += insert.text;
    for (const Origin& inserted : insert.origins)
      out.origins.push_back(putIn(text.origins[at], inserted));
    copied = at + search.size();
  }
  appendPart(out, text, copied, text.text.size());
  return out;
}

// A character of the mask right behind a field's text closes that text: a
// failure found there is one at the text's end.
void closeTypedTexts(TracedText& x, const Fields& fields) {
  // From the end, so that the character before is still as typed or made.
  for (std::size_t i = x.origins.size() - 1; i > 0; --i) {
    const Origin& before = x.origins[i - 1];
    if (x.origins[i].index < 0 && before.index >= 0) {
      const auto end = static_cast<int>(utf8ToCp1251(textOf(fields, before.field)).size());
      x.origins[i] = {before.field, end, -1};
    }
  }
}

TracedText tracedXExpression(const Fields& fields, std::string_view point) {
  const std::array<TracedText, 4> texts = {typed(fields, TypedField::FirstX),
                                           typed(fields, TypedField::LastX),
                                           typed(fields, TypedField::Count), made(point)};
  TracedText x = made(XExpressionMask);
  for (std::size_t k = 1; k <= texts.size(); ++k) {
    x = replaced(x, "%" + std::to_string(k), texts[k - 1], notLedByDigit);
  }
  closeTypedTexts(x, fields);
  return x;
}

}  // namespace

const std::string& textOf(const Fields& fields, TypedField field) {
  switch (field) {
    case TypedField::FirstX: return fields.firstX;
    case TypedField::LastX: return fields.lastX;
    case TypedField::Count: return fields.count;
    case TypedField::K: return fields.k;
    case TypedField::Formula: break;
  }
  return fields.formula;
}

TracedText tracedPointText(const Fields& fields, std::string_view point) {
  TracedText formula = typed(fields, TypedField::Formula);
  for (Origin& origin : formula.origins) origin.formulaIndex = origin.index;
  const TracedText withX = replaced(formula, "X", tracedXExpression(fields, point));
  return replaced(withX, "K", typed(fields, TypedField::K));
}

}  // namespace rovenda::table
