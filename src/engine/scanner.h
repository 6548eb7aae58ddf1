#pragma once

#include <string_view>

#include "engine/token.h"

namespace rovenda {

// Reads the tokens of a formula text one at a time. The text must end with
// kEndMarker; tokens are views into it, so the scanner allocates nothing.
class Scanner {
 public:
  explicit Scanner(std::string_view formula)
      : text_(formula.data()), size_(static_cast<int>(formula.size())) {}

  // Reads the next token; blanks, tabs and line breaks in front are skipped.
  void next();
  const Token& token() const { return token_; }
  // Makes a token read earlier current again, so that a failure is placed on it.
  void restore(const Token& token) { token_ = token; }
  // Whether the current token starts on the end marker behind the text.
  bool atEnd() const { return token_.start + 1 == size_; }

 private:
  void readOne(TokenKind kind);
  void readRelation();
  void readHex(int prefixLength);
  void readDecimal();
  void readArgRef();
  void readName();
  void skipDigits();
  void finish(TokenKind kind, int textStart);

  const char* text_;
  int size_;
  int pos_ = 0;
  Token token_;
};

}  // namespace rovenda
