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
  NoToken = 0,     // end marker, unknown character, malformed literal
  Name = 1,
  RealNumber = 2,
  IntNumber = 3,
  Symbol = 4,      // ( ) * + , - / [ ] ^ ~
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

struct Token {
  TokenKind kind = TokenKind::NoToken;
  // Symbol: the character. Relation: "<", ">", "=", "{" (<=), "}" (>=),
  // "#" (<>). BitOp: "!", "&", "|", "<" (<<), ">" (>>). Other kinds: 0.
  char op = 0;
  int start = 0;   // 0-based index of the first character
  int length = 0;
  // Name: wordKey of the name. Other kinds: 0.
  std::uint64_t word = 0;
  // As written: names and decimal literals whole, hexadecimal numbers and
  // argument references without their prefix.
  std::string_view text;

  // The characters of symbols, relations and bit operators are all distinct,
  // and other tokens carry no `op` and no `word`: one comparison tells.
  bool isSymbol(char c) const { return op == c; }
  bool isWord(std::uint64_t key) const { return word == key; }
};

}  // namespace rovenda
