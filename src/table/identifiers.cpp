/*
 * Tells whether a name can be used for what a format writes: a C array, a VHDL constant, a Verilog
 * module. Every word list is one string of single-blank-separated words, searched in full by
 * listed(), and groupProblem() turns the first matching group into its reason. cNameProblem() and
 * vhdlNameProblem() run their checks in a fixed order and return the first problem found, so a
 * name that is both a keyword and listed by a header is reported as the keyword. VHDL names are
 * lower-cased before any list is searched; C and Verilog names are matched as written.
 * nameProblemOf() picks the check by format.
 */
#include "table/identifiers.h"

#include <algorithm>
#include <cctype>

namespace rovenda::cli {
namespace {

// Keywords of C23 without a leading "_" (those are reserved anyway), with
// GCC's `asm`.
constexpr std::string_view cKeywords =
    "alignas alignof asm auto bool break case char const constexpr continue default do double "
    "else enum extern false float for goto if inline int long nullptr register restrict return "
    "short signed sizeof static static_assert struct switch thread_local true typedef typeof "
    "typeof_unqual union unsigned void volatile while";

// Keywords of C++20, the alternative operator spellings included.
constexpr std::string_view cxxKeywords =
    "alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t "
    "char16_t char32_t class co_await co_return co_yield compl concept const const_cast "
    "consteval constexpr constinit continue decltype default delete do double dynamic_cast "
    "else enum explicit export extern false float for friend goto if inline int long mutable "
    "namespace new noexcept not not_eq nullptr operator or or_eq private protected public "
    "register reinterpret_cast requires return short signed sizeof static static_assert "
    "static_cast struct switch template this thread_local throw true try typedef typeid "
    "typename union unsigned using virtual void volatile wchar_t while xor xor_eq";

// A reason and the blank-separated names it applies to.
struct NameGroup {
  // Worded to follow the quoted name in a message, and returned as it stands; names is searched as
  // single-blank-separated words, so a doubled blank would make the empty name match.
  std::string_view reason;
  std::string_view names;
};

// What the headers beside the array declare and define (C23 and GNU's
// additions included; the C++ forms of the headers add no other name), and
// the other names a file of both languages cannot take.
constexpr NameGroup cNameGroups[] = {
    {"is declared by <stdint.h>",
     "int8_t int16_t int32_t int64_t uint8_t uint16_t uint32_t uint64_t int_least8_t "
     "int_least16_t int_least32_t int_least64_t uint_least8_t uint_least16_t uint_least32_t "
     "uint_least64_t int_fast8_t int_fast16_t int_fast32_t int_fast64_t uint_fast8_t "
     "uint_fast16_t uint_fast32_t uint_fast64_t intptr_t uintptr_t intmax_t uintmax_t"},
    {"is defined by <stdint.h>",
     "INT8_MIN INT16_MIN INT32_MIN INT64_MIN INT8_MAX INT16_MAX INT32_MAX INT64_MAX UINT8_MAX "
     "UINT16_MAX UINT32_MAX UINT64_MAX INT8_WIDTH INT16_WIDTH INT32_WIDTH INT64_WIDTH "
     "UINT8_WIDTH UINT16_WIDTH UINT32_WIDTH UINT64_WIDTH INT_LEAST8_MIN INT_LEAST16_MIN "
     "INT_LEAST32_MIN INT_LEAST64_MIN INT_LEAST8_MAX INT_LEAST16_MAX INT_LEAST32_MAX "
     "INT_LEAST64_MAX UINT_LEAST8_MAX UINT_LEAST16_MAX UINT_LEAST32_MAX UINT_LEAST64_MAX "
     "INT_LEAST8_WIDTH INT_LEAST16_WIDTH INT_LEAST32_WIDTH INT_LEAST64_WIDTH UINT_LEAST8_WIDTH "
     "UINT_LEAST16_WIDTH UINT_LEAST32_WIDTH UINT_LEAST64_WIDTH INT_FAST8_MIN INT_FAST16_MIN "
     "INT_FAST32_MIN INT_FAST64_MIN INT_FAST8_MAX INT_FAST16_MAX INT_FAST32_MAX INT_FAST64_MAX "
     "UINT_FAST8_MAX UINT_FAST16_MAX UINT_FAST32_MAX UINT_FAST64_MAX INT_FAST8_WIDTH "
     "INT_FAST16_WIDTH INT_FAST32_WIDTH INT_FAST64_WIDTH UINT_FAST8_WIDTH UINT_FAST16_WIDTH "
     "UINT_FAST32_WIDTH UINT_FAST64_WIDTH INTPTR_MIN INTPTR_MAX UINTPTR_MAX INTPTR_WIDTH "
     "UINTPTR_WIDTH INTMAX_MIN INTMAX_MAX UINTMAX_MAX INTMAX_WIDTH UINTMAX_WIDTH PTRDIFF_MIN "
     "PTRDIFF_MAX PTRDIFF_WIDTH SIG_ATOMIC_MIN SIG_ATOMIC_MAX SIG_ATOMIC_WIDTH SIZE_MAX "
     "SIZE_WIDTH WCHAR_MIN WCHAR_MAX WCHAR_WIDTH WINT_MIN WINT_MAX WINT_WIDTH INT8_C INT16_C "
     "INT32_C INT64_C UINT8_C UINT16_C UINT32_C UINT64_C INTMAX_C UINTMAX_C"},
    {"is declared by <stddef.h>", "ptrdiff_t size_t max_align_t wchar_t nullptr_t"},
    {"is defined by <stddef.h>", "NULL offsetof unreachable"},
    {"is defined by <limits.h>",
     "CHAR_BIT SCHAR_MIN SCHAR_MAX UCHAR_MAX CHAR_MIN CHAR_MAX MB_LEN_MAX SHRT_MIN SHRT_MAX "
     "USHRT_MAX INT_MIN INT_MAX UINT_MAX LONG_MIN LONG_MAX ULONG_MAX LLONG_MIN LLONG_MAX "
     "ULLONG_MAX LONG_LONG_MIN LONG_LONG_MAX ULONG_LONG_MAX BOOL_MAX BOOL_WIDTH CHAR_WIDTH "
     "SCHAR_WIDTH UCHAR_WIDTH SHRT_WIDTH USHRT_WIDTH INT_WIDTH UINT_WIDTH LONG_WIDTH "
     "ULONG_WIDTH LLONG_WIDTH ULLONG_WIDTH BITINT_MAXWIDTH SSIZE_MAX NGROUPS_MAX ARG_MAX "
     "CHILD_MAX OPEN_MAX LINK_MAX MAX_CANON MAX_INPUT NAME_MAX PATH_MAX PIPE_BUF "
     "XATTR_NAME_MAX XATTR_SIZE_MAX XATTR_LIST_MAX RTSIG_MAX NR_OPEN AIO_PRIO_DELTA_MAX "
     "DELAYTIMER_MAX HOST_NAME_MAX LOGIN_NAME_MAX MQ_PRIO_MAX PTHREAD_DESTRUCTOR_ITERATIONS "
     "PTHREAD_KEYS_MAX PTHREAD_STACK_MIN SEM_VALUE_MAX TTY_NAME_MAX BC_BASE_MAX BC_DIM_MAX "
     "BC_SCALE_MAX BC_STRING_MAX COLL_WEIGHTS_MAX EXPR_NEST_MAX LINE_MAX CHARCLASS_NAME_MAX "
     "RE_DUP_MAX IOV_MAX NL_ARGMAX NL_LANGMAX NL_MSGMAX NL_NMAX NL_SETMAX NL_TEXTMAX NZERO "
     "WORD_BIT LONG_BIT"},
    {"is a macro that GCC predefines in its GNU modes", "linux unix i386"},
    {"names the program's entry function", "main"},
    {"is the namespace of the C++ standard library", "std"},
};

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

// The names that the packages a design uses beside the table make visible
// (VHDL-93 and VHDL-2008), in lower case. A constant of the same name makes
// both invisible where the two meet. The names the package derives from
// NAME (NAME_pkg, NAME_type, NAME_numbers, to_NAME_type) need no check of
// their own: none of these names ends in _pkg, _type or _numbers.
constexpr NameGroup vhdlNameGroups[] = {
    {"is declared by std.standard",
     "boolean false true bit character severity_level note warning error failure integer real "
     "time fs ps ns us ms sec min hr delay_length now natural positive string boolean_vector "
     "bit_vector integer_vector real_vector time_vector file_open_kind read_mode write_mode "
     "append_mode file_open_status open_ok status_error name_error mode_error foreign minimum "
     "maximum rising_edge falling_edge to_string to_bstring to_binary_string to_ostring "
     "to_octal_string to_hstring to_hex_string nul soh stx etx eot enq ack bel bs ht lf vt ff "
     "cr so si dle dc1 dc2 dc3 dc4 nak syn etb can em sub esc fsp gsp rsp usp del c128 c129 "
     "c130 c131 c132 c133 c134 c135 c136 c137 c138 c139 c140 c141 c142 c143 c144 c145 c146 "
     "c147 c148 c149 c150 c151 c152 c153 c154 c155 c156 c157 c158 c159"},
    {"is declared by ieee.std_logic_1164",
     "std_ulogic std_ulogic_vector resolved std_logic std_logic_vector x01 x01z ux01 ux01z "
     "to_bit to_bitvector to_stdulogic to_stdlogicvector to_stdulogicvector to_bit_vector to_bv "
     "to_std_logic_vector to_slv to_std_ulogic_vector to_sulv to_01 to_x01 to_x01z to_ux01 "
     "is_x read write bread bwrite binary_read binary_write oread owrite octal_read "
     "octal_write hread hwrite hex_read hex_write"},
    {"is declared by ieee.numeric_std",
     "unresolved_unsigned unresolved_signed u_unsigned u_signed unsigned signed copyrightnotice "
     "find_leftmost find_rightmost resize rotate_left rotate_right shift_left shift_right "
     "std_match to_integer to_signed to_unsigned"},
    {"names a library or package that the file uses", "ieee std work std_logic_1164 numeric_std"},
};

// Keywords of Verilog-2005 (IEEE 1364-2005, Annex B).
constexpr std::string_view verilogKeywords =
    "always and assign automatic begin buf bufif0 bufif1 case casex casez cell cmos config "
    "deassign default defparam design disable edge else end endcase endconfig endfunction "
    "endgenerate endmodule endprimitive endspecify endtable endtask event for force forever "
    "fork function generate genvar highz0 highz1 if ifnone incdir include initial inout input "
    "instance integer join large liblist library localparam macromodule medium module nand "
    "negedge nmos nor noshowcancelled not notif0 notif1 or output parameter pmos posedge "
    "primitive pull0 pull1 pulldown pullup pulsestyle_onevent pulsestyle_ondetect rcmos real "
    "realtime reg release repeat rnmos rpmos rtran rtranif0 rtranif1 scalared "
    "showcancelled signed small specify specparam strong0 strong1 supply0 supply1 table task "
    "time tran tranif0 tranif1 tri tri0 tri1 triand trior trireg unsigned use uwire vectored "
    "wait wand weak0 weak1 while wire wor xnor xor";

// Only the ASCII ranges count, so the locale cannot widen what is taken as a letter or digit the
// way std::isalpha could.
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordCharacter(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_'; }

// Whether `name` is one of the blank-separated `words`.
bool listed(std::string_view words, std::string_view name) {
  // The loop runs while start <= size so the last word, which has no blank after it, is still
  // compared; find() gives npos there and min() clamps it to the end. For "ab cd" and "cd": "ab"
  // at 0..2, then start 3, end 5, "cd" matches; start becomes 6 and the loop stops.
  for (std::size_t start = 0; start <= words.size();) {
    const std::size_t end = std::min(words.find(' ', start), words.size());
    if (words.substr(start, end - start) == name) return true;
    start = end + 1;
  }
  return false;
}

// The reason of the first group that lists `name`, or "".
template <std::size_t N>
std::string groupProblem(const NameGroup (&groups)[N], std::string_view name) {
  // Groups are tried in array order, so a name in two groups gets the earlier group's reason.
  for (const NameGroup& group : groups) {
    if (listed(group.names, name)) return std::string(group.reason);
  }
  return {};
}

// Both lists are searched so the message can name the language: "asm" is in both and gives "C and
// C++", "restrict" only "C", "class" only "C++".
std::string keywordProblem(std::string_view name) {
  const bool c = listed(cKeywords, name);
  const bool cxx = listed(cxxKeywords, name);
  if (!c && !cxx) return {};
  return std::string("is a keyword of ") + (c && cxx ? "C and C++" : c ? "C" : "C++");
}

// The identifiers that C and C++ keep for the compiler and its library
// everywhere, and at file scope.
std::string reservedProblem(std::string_view name) {
  // Needs a non-empty name for front(); cNameProblem() guarantees that. "__" is tested first, so
  // "__x" gets the "__" reason rather than the leading-underscore one.
  if (name.find("__") != std::string_view::npos) return "holds \"__\", which C and C++ reserve";
  if (name.front() != '_') return {};
  // "_Foo" takes this branch; "_foo" and a lone "_" fall through to the file-scope reason.
  if (name.size() > 1 && name[1] >= 'A' && name[1] <= 'Z') {
    return "begins with \"_\" and a capital, which C and C++ reserve";
  }
  return "begins with \"_\", which C and C++ reserve at file scope";
}

// What <stdint.h> keeps for types and macros it may add: int..._t and
// uint..._t, INT... and UINT... ending in _MIN, _MAX, _WIDTH or _C.
bool stdintReserves(std::string_view name) {
  // Catches names the header may add later beyond those listed in cNameGroups. The test is only
  // prefix and suffix, so "integer_t" is refused as well as "int24_t", and "UINT_X_C" as well as
  // "UINT24_C".
  const bool typeName =
      (name.starts_with("int") || name.starts_with("uint")) && name.ends_with("_t");
  const bool macroName = (name.starts_with("INT") || name.starts_with("UINT")) &&
                         (name.ends_with("_MIN") || name.ends_with("_MAX") ||
                          name.ends_with("_WIDTH") || name.ends_with("_C"));
  return typeName || macroName;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char keeps std::tolower defined for bytes above 127; callers pass only
  // names already checked to be ASCII.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A letter first, only letters, digits and "_", no "_" at the end and no "__": "a_b" passes,
// "a__b", "a_" and "_a" do not.
bool isVhdlBasicIdentifier(std::string_view name) {
  if (name.empty() || !isAsciiLetter(name.front()) || name.back() == '_') return false;
  return std::all_of(name.begin(), name.end(), isWordCharacter) &&
         name.find("__") == std::string_view::npos;
}

}  // namespace

// Checks run from shape to lists to patterns; a name starting with a digit or holding any byte
// outside letters, digits and "_" is refused before any list is searched.
std::string cNameProblem(std::string_view name) {
  if (name.empty() || isAsciiDigit(name.front()) ||
      !std::all_of(name.begin(), name.end(), isWordCharacter)) {
    return "is not a C identifier";
  }
  if (std::string keyword = keywordProblem(name); !keyword.empty()) return keyword;
  if (std::string reserved = reservedProblem(name); !reserved.empty()) return reserved;
  // Only reached for names that are neither keywords nor reserved, so "wchar_t", a C++ keyword as
  // well as a <stddef.h> type, is reported as the keyword.
  if (std::string listedName = groupProblem(cNameGroups, name); !listedName.empty()) {
    return listedName;
  }
  if (stdintReserves(name)) return "is a name that <stdint.h> reserves";
  // Kept last so a name that is also reserved or listed gets that reason instead. For "table_" a
  // whole header's guard would be "table__H".
  if (name.back() == '_') return "ends in \"_\": the include guard NAME_H would hold \"__\"";
  return {};
}

std::string vhdlNameProblem(std::string_view name) {
  if (!isVhdlBasicIdentifier(name)) return "is not a VHDL identifier";
  // VHDL ignores case and every list here is lower case, so "Signal" is matched as "signal" and
  // refused as a reserved word.
  const std::string lower = lowerCase(name);
  if (listed(vhdlReservedWords, lower)) return "is a reserved word of VHDL";
  // Gives "" when no group lists the name, which is the accepting result.
  return groupProblem(vhdlNameGroups, lower);
}

std::string verilogNameProblem(std::string_view name) {
  // Matched as written, so "Module" passes while "module" is a keyword; only ASCII letters, digits
  // and "_" are accepted.
  const bool identifier = !name.empty() && !isAsciiDigit(name.front()) &&
                          std::all_of(name.begin(), name.end(), isWordCharacter);
  if (!identifier) return "is not a Verilog identifier";
  if (listed(verilogKeywords, name)) return "is a keyword of Verilog";
  return {};
}

std::string nameProblemOf(Format format, std::string_view name) {
  switch (format) {
    case Format::C: return cNameProblem(name);
    case Format::Vhdl: return vhdlNameProblem(name);
    case Format::Verilog: return verilogNameProblem(name);
    // Any other format gives "", so every name passes when the format names nothing.
    default: return {};
  }
}

}  // namespace rovenda::cli
