#include "table/failure_place.h"

#include <algorithm>
#include <cstdio>

#include "engine/cp1251.h"
#include "engine/formula_host.h"
#include "engine/parser.h"
#include "engine/program.h"
#include "engine/scanner.h"
#include "engine/text_place.h"
#include "engine/token.h"
#include "table/substitution.h"

namespace rovenda::table {
namespace {

std::string valueOf(const std::string& expression) {
  StandaloneHost host;
  try {
    const std::string text = utf8ToCp1251(expression) + kEndMarker;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", run(compile(text, host), host));
    return digits;
  } catch (const FormulaError&) {
    return "?";
  }
}

// How many characters the token at `offset` of the engine's text takes.
int tokenLength(const std::string& text, int offset) {
  const std::string rest = text.substr(static_cast<std::size_t>(offset)) + kEndMarker;
  Scanner scan(rest);
  scan.next();
  const Token& token = scan.token();
  // A symbol keeps the text of the token before it; an unknown character
  // has no text at all.
  if (token.kind == TokenKind::Symbol || token.text.data() == nullptr) return 1;
  return static_cast<int>(token.text.data() + token.text.size() - token.at);
}

int characterCount(const std::string& utf8) {
  int count = 0;
  for (std::size_t i = 0; i < utf8.size(); i += utf8CharacterLength(utf8, i)) ++count;
  return count;
}

// Where the engine's text from `from` up to `to` (at least one character)
// was typed: in `place`'s index, field, start and length. Text that runs
// from one end to the other of a field's own text is shown there, what
// spans fields in the formula.
void placeSpan(const Fields& fields, const TracedText& traced, int from, int to,
               FailurePlace& place) {
  const Origin& first = traced.origins[static_cast<std::size_t>(from)];
  const Origin& last = traced.origins[static_cast<std::size_t>(to - 1)];
  place.index = first.formulaIndex;
  // A field other than the formula is put in once for each X or K: both
  // ends must come from the same one.
  const bool oneField =
      first.field == last.field && last.index >= first.index &&
      (first.field == TypedField::Formula || first.formulaIndex == last.formulaIndex);
  if (oneField) {
    place.field = first.field;
    place.start = first.index;
    place.length = std::min(last.index - first.index + 1,
                            characterCount(textOf(fields, first.field)) - first.index);
    return;
  }
  place.field = TypedField::Formula;
  place.start = first.formulaIndex;
  place.length = last.formulaIndex - first.formulaIndex + 1;
}

// Where the token at `offset` of the traced engine's text was typed.
void placeToken(const Fields& fields, const TracedText& traced, int offset, FailurePlace& place) {
  if (offset >= static_cast<int>(traced.text.size())) {
    const int end = characterCount(fields.formula);
    place.index = place.start = end;
    place.field = TypedField::Formula;
    place.length = 0;
    return;
  }
  placeSpan(fields, traced, offset, offset + tokenLength(traced.text, offset), place);
}

bool isClosing(char c) { return c == ')' || c == ']'; }

// The end of the text of an operation that begins at `start` of the engine's
// text and fails at `offset`: the closing bracket there when the operation
// opened it (a call's, an index's), else the last character before `offset`
// that is no blank.
int operationEnd(std::string_view text, int start, int offset) {
  offset = std::min(offset, static_cast<int>(text.size()));
  int open = 0;
  for (int i = start; i < offset; ++i) {
    const char c = text[static_cast<std::size_t>(i)];
    if (c == '(' || c == '[') ++open;
    if (isClosing(c)) --open;
  }
  const bool closes =
      offset < static_cast<int>(text.size()) && isClosing(text[static_cast<std::size_t>(offset)]);
  if (open > 0 && closes) return offset + 1;
  int end = offset;
  while (end > start &&
         characters::startOf(text[static_cast<std::size_t>(end - 1)]) == characters::Start::Blank) {
    --end;
  }
  return end;
}

// Whether a failure is shown as the text of the operation that failed: a
// calculation whose operation begins before the failing token.
bool showsOperation(const FormulaFailure& failure, const TracedText& traced) {
  return failure.kind == ErrorKind::Calculation && failure.start >= 0 &&
         failure.start < failure.offset && failure.start < static_cast<int>(traced.text.size());
}

// "32,766".
std::string withThousands(std::size_t number) {
  std::string digits = std::to_string(number);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

// How deep the brackets stand at `offset` of the engine's text, the one
// there included.
int depthAt(std::string_view text, int offset) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size() && i <= static_cast<std::size_t>(offset); ++i) {
    if (text[i] == '(' || text[i] == '[') ++depth;
    if (text[i] == ')' || text[i] == ']') --depth;
  }
  return depth;
}

std::string limitOf(const Fields& fields, const FormulaFailure& failure) {
  const std::string text = utf8ToCp1251(pointText(fields, std::to_string(failure.point)));
  return languageLimit(text, failure.kind, failure.offset, " once X and K are inserted");
}

}  // namespace

std::string languageLimit(std::string_view engineText, ErrorKind kind, int offset,
                          std::string_view when) {
  if (engineText.size() > static_cast<std::size_t>(kMaxFormulaLength)) {
    return "formula too long: " + withThousands(engineText.size()) + " characters" +
           std::string(when) + ", at most " + withThousands(kMaxFormulaLength);
  }
  if (kind == ErrorKind::Calculation && depthAt(engineText, offset) > kMaxNesting) {
    return "brackets nest too deep: at most " + std::to_string(kMaxNesting) + " levels" +
           std::string(when);
  }
  return {};
}

FailurePlace placeOf(const Fields& fields, const FormulaFailure& failure) {
  // The X expression as it stands in the engine's text: K is written into
  // it too.
  std::string xText;
  replaceEvery(xText, xExpression(fields, std::to_string(failure.point)), "K", fields.k);
  FailurePlace place{};
  const TracedText traced = tracedPointText(fields, std::to_string(failure.point));
  if (showsOperation(failure, traced)) {
    const int end = operationEnd(traced.text, failure.start, failure.offset);
    placeSpan(fields, traced, failure.start, end, place);
  } else {
    placeToken(fields, traced, failure.offset, place);
  }
  place.lineColumn = lineColumnOf(utf8ToCp1251(fields.formula), place.index);
  place.xValue = valueOf(xText);
  place.limit = limitOf(fields, failure);
  return place;
}

}  // namespace rovenda::table
