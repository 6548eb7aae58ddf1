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
  const char* p = text_ + pos_;
  Start start = startOf(*p);
  while (start == Start::Blank) start = startOf(*++p);
  token_.start = static_cast<int>(p - text_);
  switch (start) {
    case Start::Symbol: return finish(TokenKind::Symbol, *p, p, p + 1);
    case Start::Bit: return finish(TokenKind::BitOp, *p, p, p + 1);
    case Start::Relation: return readRelation(p);
    case Start::Dollar: return readHex(p + 1);
    case Start::Zero: return p[1] == 'x' ? readHex(p + 2) : readDecimal(p);
    case Start::Decimal: return readDecimal(p);
    case Start::Percent: return readArgRef(p + 1);
    case Start::Name: return readName(p);
    default:
      // Anything else, the end marker included: no token, and the position stays.
      token_.kind = TokenKind::NoToken;
      token_.op = 0;
      token_.word = 0;
      token_.length = 1;
      token_.text = {};
  }
}

// "<" "=" ">" alone, "<=" "<>" ">=" as "{" "#" "}", and the shifts "<<" ">>".
void Scanner::readRelation(const char* p) {
  const char first = p[0];
  const char second = p[1];
  if (first == '<' && (second == '=' || second == '>' || second == '<')) {
    const char op = second == '=' ? '{' : second == '>' ? '#' : '<';
    return finish(second == '<' ? TokenKind::BitOp : TokenKind::Relation, op, p, p + 2);
  }
  if (first == '>' && (second == '=' || second == '>')) {
    const char op = second == '=' ? '}' : '>';
    return finish(second == '>' ? TokenKind::BitOp : TokenKind::Relation, op, p, p + 2);
  }
  finish(TokenKind::Relation, first, p, p + 1);
}

// "$" or "0x", then hexadecimal digits; the text is the digits alone.
void Scanner::readHex(const char* digits) {
  const char* end = digits;
  while (is(*end, HexDigit)) ++end;
  finish(end > digits ? TokenKind::HexNumber : TokenKind::NoToken, 0, digits, end);
}

// digits ["." digits] [("e" | "E") ["+" | "-"] digits]; "." alone is no number.
void Scanner::readDecimal(const char* begin) {
  const char* end = skipDigits(begin);
  const bool point = *end == '.';
  if (point) end = skipDigits(end + 1);
  if (point && end - begin == 1) return finish(TokenKind::NoToken, 0, begin, end);
  TokenKind kind = point ? TokenKind::RealNumber : TokenKind::IntNumber;
  if (*end == 'e' || *end == 'E') {
    ++end;
    if (*end == '+' || *end == '-') ++end;
    kind = is(*end, Digit) ? TokenKind::RealNumber : TokenKind::NoToken;
    end = skipDigits(end);
  }
  finish(kind, 0, begin, end);
}

// "%" and digits; the text is the digits alone.
void Scanner::readArgRef(const char* digits) {
  const char* end = skipDigits(digits);
  finish(end > digits ? TokenKind::ArgRef : TokenKind::NoToken, 0, digits, end);
}

void Scanner::readName(const char* begin) {
  const char* end = begin + 1;
  while (is(*end, NameChar)) ++end;
  finish(TokenKind::Name, 0, begin, end);
  token_.word = wordKey(token_.text);
}

const char* Scanner::skipDigits(const char* p) {
  while (is(*p, Digit)) ++p;
  return p;
}

void Scanner::finish(TokenKind kind, char op, const char* textStart, const char* end) {
  token_.kind = kind;
  token_.op = op;
  token_.word = 0;
  token_.text = std::string_view(textStart, static_cast<std::size_t>(end - textStart));
  pos_ = static_cast<int>(end - text_);
  token_.length = pos_ - token_.start;
}

}  // namespace rovenda
