#include "engine/scanner.h"

#include <array>
#include <cstdint>

#include "engine/literal.h"

namespace rovenda {

using namespace characters;

namespace {

// The operator a name stands for: one of the word operators, or none.
Op wordOperator(std::uint64_t word) {
  switch (word) {
    case wordKey("and"): return Op::And;
    case wordKey("or"): return Op::Or;
    case wordKey("xor"): return Op::Xor;
    case wordKey("not"): return Op::Not;
    case wordKey("div"): return Op::IntDivide;
    case wordKey("mod"): return Op::Modulo;
    default: return Op::None;
  }
}

// The value of a decimal digit; above 9 for any other character.
unsigned digitValue(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

// Adds up the decimal digits from `p` on into `sum` (wrapping at 2^64) and
// gives the first character behind them.
const char* sumDigits(const char* p, std::uint64_t& sum) {
  for (unsigned d = digitValue(*p); d <= 9; d = digitValue(*++p)) sum = sum * 10 + d;
  return p;
}

}  // namespace

void Scanner::readOther(const char* p, Start start) {
  switch (start) {
    case Start::Decimal: return readDecimal(p);
    case Start::Bit: return finish(TokenKind::BitOp, opOf(*p), p, p + 1);
    case Start::Relation: return readRelation(p);
    case Start::Dollar: return readHex(p + 1);
    case Start::Zero: return p[1] == 'x' ? readHex(p + 2) : readDecimal(p);
    case Start::Percent: return readArgRef(p + 1);
    case Start::Name: return readName(p);
    default:
      // Anything else, the end marker included: no token, and the position stays.
      token_.kind = TokenKind::NoToken;
      token_.op = Op::None;
      token_.text = {};
  }
}

// "<" "=" ">" alone, "<=" "<>" ">=", and the shifts "<<" ">>".
void Scanner::readRelation(const char* p) {
  const char first = p[0];
  const char second = p[1];
  if (first == '<' && (second == '=' || second == '>' || second == '<')) {
    const Op op = second == '=' ? Op::LessEqual : second == '>' ? Op::NotEqual : Op::ShiftLeft;
    return finish(op == Op::ShiftLeft ? TokenKind::BitOp : TokenKind::Relation, op, p, p + 2);
  }
  if (first == '>' && (second == '=' || second == '>')) {
    const Op op = second == '=' ? Op::GreaterEqual : Op::ShiftRight;
    return finish(op == Op::ShiftRight ? TokenKind::BitOp : TokenKind::Relation, op, p, p + 2);
  }
  finish(TokenKind::Relation, opOf(first), p, p + 1);
}

// "$" or "0x", then hexadecimal digits; the text is the digits alone.
void Scanner::readHex(const char* digits) {
  const char* end = digits;
  while (is(*end, HexDigit)) ++end;
  finish(end > digits ? TokenKind::HexNumber : TokenKind::NoToken, Op::None, digits, end);
}

// digits ["." digits] [("e" | "E") ["+" | "-"] digits]; "." alone is no number.
void Scanner::readDecimal(const char* begin) {
  std::uint64_t digits = 0;
  const char* end = sumDigits(begin, digits);
  const bool point = *end == '.';
  if (point) end = skipDigits(end + 1);
  if (point && end - begin == 1) return finish(TokenKind::NoToken, Op::None, begin, end);
  TokenKind kind = point ? TokenKind::RealNumber : TokenKind::IntNumber;
  if (*end == 'e' || *end == 'E') {
    ++end;
    if (*end == '+' || *end == '-') ++end;
    kind = digitValue(*end) <= 9 ? TokenKind::RealNumber : TokenKind::NoToken;
    end = skipDigits(end);
  }
  finish(kind, Op::None, begin, end);
  if (kind == TokenKind::IntNumber) token_.digits = digits;
}

// "%" and digits; the text is the digits alone.
void Scanner::readArgRef(const char* digits) {
  const char* end = skipDigits(digits);
  finish(end > digits ? TokenKind::ArgRef : TokenKind::NoToken, Op::None, digits, end);
}

void Scanner::readName(const char* begin) {
  const char* end = begin + 1;
  while (is(*end, NameChar)) ++end;
  finish(TokenKind::Name, Op::None, begin, end);
  token_.word = wordKey(token_.text);
  token_.op = wordOperator(token_.word);
}

const char* Scanner::skipDigits(const char* p) {
  while (digitValue(*p) <= 9) ++p;
  return p;
}

void Scanner::finish(TokenKind kind, Op op, const char* textStart, const char* end) {
  token_.kind = kind;
  token_.op = op;
  token_.text = std::string_view(textStart, static_cast<std::size_t>(end - textStart));
  pos_ = end;
}

}  // namespace rovenda
