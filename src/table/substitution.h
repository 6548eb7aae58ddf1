#pragma once

#include <span>
#include <string>
#include <string_view>

#include "table/fields.h"

namespace rovenda::table {

// Writes into `out` `text` with every occurrence of `search` replaced by
// `insert`, scanning from left to right and going on behind each insertion,
// so inserted text is never searched. With `acceptRest`, an occurrence is
// replaced only when the text that follows it is accepted. An empty `search`
// occurs nowhere. `out` is emptied first and must not hold any of the texts.
void replaceEvery(std::string& out, std::string_view text, std::string_view search,
                  std::string_view insert, bool (*acceptRest)(std::string_view rest) = nullptr);

// Whether a mask's placeholder ends where `rest` begins: nothing, or no
// decimal digit, follows it ("%1" but not "%12").
bool notLedByDigit(std::string_view rest);

// Fills a mask with texts: in passes k = 1, 2, ... every "%k" of the text
// built so far that is not directly followed by a decimal digit is replaced
// by texts[k - 1]; so a "%m" inside the text put in for "%k" is replaced too
// when m > k.
std::string fillMask(std::string_view mask, std::span<const std::string_view> texts);

// The text that stands for X at one point: %1 first X, %2 last X, %3 the
// number of values, %4 the point.
inline constexpr std::string_view XExpressionMask = "((1-(%4)/(%3))*(%1)+((%4)/(%3))*(%2))";

// The X expression for the point written as `point`.
std::string xExpression(const Fields& fields, std::string_view point);

// The formula for the point written as `point`: every capital X of the
// formula replaced by the X expression, then every capital K of that by the
// K text as typed.
std::string pointText(const Fields& fields, std::string_view point);

}  // namespace rovenda::table
