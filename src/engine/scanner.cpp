#include "engine/scanner.h"

#include <array>
#include <cstdint>

namespace rovenda {
namespace {

// What a character can be inside a token.
enum CharClass : std::uint8_t {
  Blank = 1,
  Digit = 2,
  HexDigit = 4,
  NameChar = 8,
};

// What a token that starts with a character is.
enum class Start : std::uint8_t { Unknown, Blank, Symbol, Bit, Relation, Dollar, Zero, Decimal, Percent, Name };

constexpr std::array<std::uint8_t, 256> kClasses = [] {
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

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> t{};
  for (unsigned char c : {'\t', '\n', '\r', ' '}) t[c] = Start::Blank;
  for (unsigned char c : {'(', ')', '*', '+', ',', '-', '/', '[', ']', '^', '~'}) t[c] = Start::Symbol;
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

bool is(char c, CharClass cls) { return (kClasses[static_cast<unsigned char>(c)] & cls) != 0; }

Start startOf(char c) { return kStarts[static_cast<unsigned char>(c)]; }

}  // namespace

void Scanner::next() {
  Start start = startOf(text_[pos_]);
  while (start == Start::Blank) start = startOf(text_[++pos_]);
  token_.start = pos_;
  token_.word = 0;
  switch (start) {
    case Start::Symbol: return readOne(TokenKind::Symbol);
    case Start::Bit: return readOne(TokenKind::BitOp);
    case Start::Relation: return readRelation();
    case Start::Dollar: return readHex(1);
    case Start::Zero: return text_[pos_ + 1] == 'x' ? readHex(2) : readDecimal();
    case Start::Decimal: return readDecimal();
    case Start::Percent: return readArgRef();
    case Start::Name: return readName();
    default:
      // Anything else, the end marker included: no token, and the position stays.
      token_.kind = TokenKind::NoToken;
      token_.op = 0;
      token_.length = 1;
      token_.text = {};
  }
}

void Scanner::readOne(TokenKind kind) {
  token_.op = text_[pos_];
  finish(kind, pos_++);
}

// "<" "=" ">" alone, "<=" "<>" ">=" as "{" "#" "}", and the shifts "<<" ">>".
void Scanner::readRelation() {
  const int begin = pos_;
  const char first = text_[pos_++];
  const char second = text_[pos_];
  TokenKind kind = TokenKind::Relation;
  token_.op = first;
  if (first == '<' && (second == '=' || second == '>' || second == '<')) {
    token_.op = second == '=' ? '{' : second == '>' ? '#' : '<';
    kind = second == '<' ? TokenKind::BitOp : kind;
    ++pos_;
  } else if (first == '>' && (second == '=' || second == '>')) {
    token_.op = second == '=' ? '}' : '>';
    kind = second == '>' ? TokenKind::BitOp : kind;
    ++pos_;
  }
  finish(kind, begin);
}

// "$" or "0x", then hexadecimal digits; the text is the digits alone.
void Scanner::readHex(int prefixLength) {
  pos_ += prefixLength;
  const int digits = pos_;
  while (is(text_[pos_], HexDigit)) ++pos_;
  finish(pos_ > digits ? TokenKind::HexNumber : TokenKind::NoToken, digits);
}

// digits ["." digits] [("e" | "E") ["+" | "-"] digits]; "." alone is no number.
void Scanner::readDecimal() {
  const int begin = pos_;
  skipDigits();
  bool point = false;
  if (text_[pos_] == '.') {
    point = true;
    ++pos_;
    skipDigits();
  }
  if (point && pos_ - begin == 1) return finish(TokenKind::NoToken, begin);
  TokenKind kind = point ? TokenKind::RealNumber : TokenKind::IntNumber;
  if (text_[pos_] == 'e' || text_[pos_] == 'E') {
    ++pos_;
    if (text_[pos_] == '+' || text_[pos_] == '-') ++pos_;
    kind = TokenKind::NoToken;
    if (is(text_[pos_], Digit)) {
      skipDigits();
      kind = TokenKind::RealNumber;
    }
  }
  finish(kind, begin);
}

// "%" and digits; the text is the digits alone.
void Scanner::readArgRef() {
  const int digits = ++pos_;
  skipDigits();
  finish(pos_ > digits ? TokenKind::ArgRef : TokenKind::NoToken, digits);
}

void Scanner::readName() {
  const int begin = pos_;
  while (is(text_[pos_], NameChar)) ++pos_;
  finish(TokenKind::Name, begin);
  token_.word = wordKey(token_.text);
}

void Scanner::skipDigits() {
  while (is(text_[pos_], Digit)) ++pos_;
}

void Scanner::finish(TokenKind kind, int textStart) {
  token_.kind = kind;
  if (kind != TokenKind::Symbol && kind != TokenKind::Relation && kind != TokenKind::BitOp) token_.op = 0;
  token_.text = std::string_view(text_ + textStart, static_cast<std::size_t>(pos_ - textStart));
  token_.length = pos_ - token_.start;
}

}  // namespace rovenda
