#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/token.h"

namespace rovenda {
namespace characters {

// What a character can be inside a token.
enum CharClass : std::uint8_t {
  Blank = 1,
  Digit = 2,
  HexDigit = 4,
  NameChar = 8,
};

// What a token that starts with a character is.
enum class Start : std::uint8_t {
  Unknown,
  Blank,
  Symbol,
  Bit,
  Relation,
  Dollar,
  Zero,
  Decimal,
  Percent,
  Name
};

inline constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned char c : {'\t', '\n', '\r', ' '}) t[c] = Blank;
  for (int c = '0'; c <= '9'; ++c) t[c] = Digit | HexDigit | NameChar;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = NameChar;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = NameChar;
  for (int c = 'a'; c <= 'f'; ++c) t[c] |= HexDigit;
  for (int c = 'A'; c <= 'F'; ++c) t[c] |= HexDigit;
  t['_'] = NameChar;
  for (int c = 192; c <= 255; ++c) t[c] = NameChar;
  return t;
}();

inline constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> t{};
  for (unsigned char c : {'\t', '\n', '\r', ' '}) t[c] = Start::Blank;
  for (unsigned char c : {'(', ')', '*', '+', ',', '-', '/', '[', ']', '^', '~'})
    t[c] = Start::Symbol;
  for (unsigned char c : {'!', '&', '|'}) t[c] = Start::Bit;
  for (unsigned char c : {'<', '=', '>'}) t[c] = Start::Relation;
  t['$'] = Start::Dollar;
  t['0'] = Start::Zero;
  for (int c = '1'; c <= '9'; ++c) t[c] = Start::Decimal;
  t['.'] = Start::Decimal;
  t['%'] = Start::Percent;
  for (int c = 0; c < 256; ++c) {
    if ((kClasses[c] & NameChar) != 0 && (kClasses[c] & Digit) == 0) t[c] = Start::Name;
  }
  return t;
}();

// The operator of each symbol, bitwise operator and relation character.
inline constexpr std::array<Op, 256> kOps = [] {
  std::array<Op, 256> t{};
  t['('] = Op::Open;
  t[')'] = Op::Close;
  t[','] = Op::Comma;
  t['['] = Op::OpenIndex;
  t[']'] = Op::CloseIndex;
  t['~'] = Op::Complement;
  t['+'] = Op::Plus;
  t['-'] = Op::Minus;
  t['*'] = Op::Times;
  t['/'] = Op::Divide;
  t['^'] = Op::Power;
  t['!'] = Op::BitXor;
  t['&'] = Op::BitAnd;
  t['|'] = Op::BitOr;
  t['<'] = Op::Less;
  t['='] = Op::Equal;
  t['>'] = Op::Greater;
  return t;
}();

inline Op opOf(char c) { return kOps[static_cast<unsigned char>(c)]; }

inline bool is(char c, CharClass cls) {
  return (kClasses[static_cast<unsigned char>(c)] & cls) != 0;
}

inline Start startOf(char c) { return kStarts[static_cast<unsigned char>(c)]; }

// The first character at or behind `p` that is no blank, tab or line break.
inline const char* skipBlanks(const char* p) {
  while (startOf(*p) == Start::Blank) ++p;
  return p;
}

}  // namespace characters

// Reads the tokens of a formula text one at a time. The text must end with
// kEndMarker; tokens are views into it, so the scanner allocates nothing.
class Scanner {
 public:
  explicit Scanner(std::string_view formula)
      : text_(formula.data()), marker_(formula.data() + formula.size() - 1), pos_(formula.data()) {
    token_.at = text_;
  }

  // Reads the next token; blanks, tabs and line breaks in front are skipped.
  // Symbols, two tokens in three, are read here, inline; the rest apart.
  void next() {
    using namespace characters;
    const char* p = skipBlanks(pos_);
    const Start start = startOf(*p);
    token_.at = p;
    if (start != Start::Symbol) return readOther(p, start);
    token_.kind = TokenKind::Symbol;
    token_.op = opOf(*p);
    pos_ = p + 1;
  }
  const Token& token() const { return token_; }
  // Makes a token read earlier current again, so that a failure is placed on it.
  void restore(const Token& token) { token_ = token; }
  // Whether the current token starts on the end marker behind the text.
  bool atEnd() const { return token_.at == marker_; }
  // The 0-based index of the current token's first character.
  int place() const { return static_cast<int>(token_.at - text_); }

 private:
  // Reads a token other than a symbol, which starts at `p`.
  void readOther(const char* p, characters::Start start);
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
