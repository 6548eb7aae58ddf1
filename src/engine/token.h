#pragma once

#include <cstdint>
#include <string_view>

namespace rovenda {

// The character behind every formula text; no token takes it, so the
// scanner always stops there.
constexpr char kEndMarker = '\x01';

// Longest formula text, end marker not counted: token places are 16-bit.
constexpr int kMaxFormulaLength = 32766;

enum class TokenKind : std::uint8_t {
  NoToken = 0,  // end marker, unknown character, malformed literal
  Name = 1,
  RealNumber = 2,
  IntNumber = 3,
  Symbol = 4,  // ( ) * + , - / [ ] ^ ~
  HexNumber = 5,
  ArgRef = 6,
  Relation = 7,
  BitOp = 8,
};

// A name packed into one integer, ASCII capitals made small, for matching
// against the built-in names without building a string; 0 for names longer
// than eight characters (no built-in name is).
constexpr std::uint64_t wordKey(std::string_view name) {
  if (name.size() > 8) return 0;
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    key |= std::uint64_t{c} << (8 * i);
  }
  return key;
}

// What a token stands for besides its kind: a symbol, a relation, a bitwise
// operator or one of the word operators "and" to "mod". The binary operators
// of each grammar level lie side by side, so a level tests for its own with
// one comparison of a range.
enum class Op : std::uint8_t {
  None,
  Open,
  Close,
  Comma,
  OpenIndex,
  CloseIndex,
  Complement,
  Not,  // ( ) , [ ] ~ not
  And,
  Or,
  Xor,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  Plus,
  Minus,
  Times,
  Divide,
  IntDivide,
  Modulo,  // * / div mod
  Power,
  BitXor,
  BitAnd,
  BitOr,
  ShiftLeft,
  ShiftRight,  // ! & | << >>
};

// Whether op is a binary operator: those come last.
constexpr bool isBinary(Op op) { return op >= Op::And; }

// Whether op lies in the range from `first` to `last`.
constexpr bool within(Op op, Op first, Op last) {
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(op) -
                                   static_cast<std::uint8_t>(first)) <=
         static_cast<std::uint8_t>(last) - static_cast<std::uint8_t>(first);
}

struct Token {
  TokenKind kind = TokenKind::NoToken;
  Op op = Op::None;
  const char* at = nullptr;  // the first character, within the text
  // Name: wordKey of the name. Left as it was by tokens of other kinds.
  std::uint64_t word = 0;
  // IntNumber: the value of its digits, wrapping at 2^64. Left as it was by
  // tokens of other kinds.
  std::uint64_t digits = 0;
  // As written: names and decimal literals whole, hexadecimal numbers and
  // argument references without their prefix. Left as it was by symbols.
  std::string_view text;

  bool is(Op o) const { return op == o; }
};

}  // namespace rovenda
