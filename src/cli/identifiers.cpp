#include "cli/identifiers.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace rovenda::cli {
namespace {

// Keywords of C23 and C++20 without a leading "_" (those are rejected anyway),
// with the alternative operator spellings of C++.
constexpr std::string_view cKeywords =
    "alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t "
    "char16_t char32_t class co_await co_return co_yield compl concept const const_cast "
    "consteval constexpr constinit continue decltype default delete do double dynamic_cast "
    "else enum explicit export extern false float for friend goto if inline int long mutable "
    "namespace new noexcept not not_eq nullptr operator or or_eq private protected public "
    "register reinterpret_cast requires restrict return short signed sizeof static "
    "static_assert static_cast struct switch template this thread_local throw true try "
    "typedef typeid typename typeof typeof_unqual union unsigned using virtual void volatile "
    "wchar_t while xor xor_eq";

// The types that a C table file declares its array with.
constexpr std::string_view cNamesUsed = "int8_t int16_t uint8_t uint16_t";

// Reserved words of VHDL-2008, the PSL ones included.
constexpr std::string_view vhdlReservedWords =
    "abs access after alias all and architecture array assert assume assume_guarantee "
    "attribute begin block body buffer bus case component configuration constant context "
    "cover default disconnect downto else elsif end entity exit fairness file for force "
    "function generate generic group guarded if impure in inertial inout is label library "
    "linkage literal loop map mod nand new next nor not null of on open or others out package "
    "parameter port postponed procedure process property protected pure range record register "
    "reject release rem report restrict restrict_guarantee return rol ror select sequence "
    "severity shared signal sla sll sra srl strong subtype then to transport type unaffected "
    "units until use variable vmode vprop vunit wait when while with xnor xor";

// The names from libraries that a VHDL table file uses; a constant of the
// same name would hide them.
constexpr std::string_view vhdlNamesUsed =
    "ieee std work std_logic_1164 numeric_std std_logic_vector signed unsigned to_signed "
    "to_unsigned integer";

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `name` is one of the blank-separated `words`.
bool listed(std::string_view words, std::string_view name) {
  for (std::size_t start = 0; start <= words.size();) {
    const std::size_t end = std::min(words.find(' ', start), words.size());
    if (words.substr(start, end - start) == name) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool isCIdentifier(std::string_view name) {
  if (name.empty() || !isAsciiLetter(name.front())) return false;
  const bool wordCharacters = std::all_of(name.begin(), name.end(), [](char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '_';
  });
  return wordCharacters && !listed(cKeywords, name) && !listed(cNamesUsed, name);
}

bool isVhdlIdentifier(std::string_view name) {
  if (name.empty() || !isAsciiLetter(name.front()) || name.back() == '_') return false;
  std::string lower;
  char previous = 0;
  for (char c : name) {
    if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '_') return false;
    if (c == '_' && previous == '_') return false;
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    previous = c;
  }
  return !listed(vhdlReservedWords, lower) && !listed(vhdlNamesUsed, lower);
}

}  // namespace rovenda::cli
