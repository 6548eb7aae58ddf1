#pragma once

#include <string_view>

#include "engine/token.h"

namespace rovenda {

// Reads the tokens of a formula text one at a time. The text must end with
// kEndMarker; tokens are views into it, so the scanner allocates nothing.
class Scanner {
 public:
  explicit Scanner(std::string_view formula)
      : text_(formula.data()), marker_(formula.data() + formula.size() - 1), pos_(formula.data()) {
    token_.at = text_;
  }

  // Reads the next token; blanks, tabs and line breaks in front are skipped.
  void next();
  const Token& token() const { return token_; }
  // Makes a token read earlier current again, so that a failure is placed on it.
  void restore(const Token& token) { token_ = token; }
  // Whether the current token starts on the end marker behind the text.
  bool atEnd() const { return token_.at == marker_; }
  // The 0-based index of the current token's first character.
  int place() const { return static_cast<int>(token_.at - text_); }

 private:
  // Each reads the token that starts at (or whose text starts at) the
  // character given.
  void readRelation(const char* p);
  void readHex(const char* digits);
  void readDecimal(const char* begin);
  void readArgRef(const char* digits);
  void readName(const char* begin);
  static const char* skipDigits(const char* p);
  // Makes the token current: its text from `textStart` up to `end`, where
  // the next token will be looked for.
  void finish(TokenKind kind, Op op, const char* textStart, const char* end);

  const char* text_;
  const char* marker_;  // the end marker behind the text
  const char* pos_;     // where the next token is looked for
  Token token_;
};

}  // namespace rovenda
