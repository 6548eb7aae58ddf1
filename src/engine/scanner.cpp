#include "engine/scanner.h"

#include <array>
#include <cstdint>

namespace rovenda {
namespace {

enum CharClass : std::uint8_t {
  Blank = 1,
  Digit = 2,
  HexDigit = 4,
  NameStart = 8,
  NameChar = 16,
  SymbolChar = 32,
  BitChar = 64,
};

constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned char c : {'\t', '\n', '\r', ' '}) t[c] = Blank;
  for (int c = '0'; c <= '9'; ++c) t[c] = Digit | HexDigit | NameChar;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = NameStart | NameChar;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = NameStart | NameChar;
  for (int c = 'a'; c <= 'f'; ++c) t[c] |= HexDigit;
  for (int c = 'A'; c <= 'F'; ++c) t[c] |= HexDigit;
  t['_'] = NameStart | NameChar;
  for (int c = 192; c <= 255; ++c) t[c] = NameStart | NameChar;
  for (unsigned char c : {'(', ')', '*', '+', ',', '-', '/', '[', ']', '^', '~'}) t[c] = SymbolChar;
  for (unsigned char c : {'!', '&', '|'}) t[c] = BitChar;
  return t;
}();

bool is(char c, CharClass cls) { return (kClasses[static_cast<unsigned char>(c)] & cls) != 0; }

}  // namespace

void Scanner::next() {
  while (is(text_[pos_], Blank)) ++pos_;
  token_ = Token{};
  token_.start = pos_;
  token_.length = 1;
  const char c = text_[pos_];
  if (is(c, SymbolChar)) {
    readOne(TokenKind::Symbol);
  } else if (is(c, BitChar)) {
    readOne(TokenKind::BitOp);
  } else if (c == '<' || c == '=' || c == '>') {
    readRelation();
  } else if (c == '$') {
    readHex(1);
  } else if (c == '0' && text_[pos_ + 1] == 'x') {
    readHex(2);
  } else if (is(c, Digit) || c == '.') {
    readDecimal();
  } else if (c == '%') {
    readArgRef();
  } else if (is(c, NameStart)) {
    readName();
  }
  // Anything else, the end marker included: no token, and the position stays.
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
  token_.text = std::string_view(text_ + textStart, static_cast<std::size_t>(pos_ - textStart));
  token_.length = pos_ - token_.start;
}

}  // namespace rovenda
