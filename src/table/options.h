#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "table/formats.h"

namespace rovenda::cli {

// The table of rovenda-table's options: each one's name, its value, what it
// sets, the modes it belongs to, the formats it applies to and its lines in
// the usage. The parsers, the usage text and the checks of the options read
// it; nothing else in the program spells an option's name. A text that
// speaks of an option writes {key} for the option "--key" (NamedText,
// withNames).

// What a command line asks for. Options choose the mode, the strongest
// given winning: Eval, then Check, Version, Help and Manifest; none chooses
// Table. The usage shows the modes in this order.
enum class Mode { Table, Manifest, Eval, Check, Version, Help };

// What the table mode writes: the table file, or a file in one of the
// formats that a toolchain reads.
enum class Format { Text, C, Mem, Vhdl, Mif, Coe, Bin, Verilog };

// The toolchain's format that a format other than the text table writes;
// a Verilog reader writes no table of codes (C stands in).
table::TableFormat tableFormatOf(Format format);

// The names that the format option takes, in Format's order.
inline constexpr std::string_view formatNames[] = {"text", "c",   "mem", "vhdl",
                                                   "mif",  "coe", "bin", "verilog"};

// A set of an enumeration's values, one bit each.
template <typename Item>
class SetOf {
 public:
  constexpr SetOf(std::initializer_list<Item> items) {
    for (const Item item : items) add(item);
  }
  constexpr void add(Item item) { bits_ |= bit(item); }
  constexpr bool has(Item item) const { return (bits_ & bit(item)) != 0; }
  constexpr bool operator==(const SetOf&) const = default;

 private:
  static constexpr unsigned bit(Item item) { return 1u << static_cast<unsigned>(item); }
  unsigned bits_ = 0;
};

inline constexpr SetOf<Format> everyFormat = {Format::Text, Format::C,      Format::Mem,
                                              Format::Vhdl, Format::Mif,    Format::Coe,
                                              Format::Bin,  Format::Verilog};

// The formats that write a reader: code that makes each output from stored
// arrays.
inline constexpr SetOf<Format> readerFormats = {Format::C, Format::Verilog, Format::Vhdl};

struct Option;

// What the options of a command line set, each as given: a switch, the
// last text given, or every text given in turn.
struct OptionValues {
  // The table mode: the window's fields and switches first.
  std::optional<std::string> formula, firstX, lastX, count, k;
  bool isSigned = false, word = false, dec = false;
  std::optional<std::string> bits, round, overflow, frac;
  // Tables read by code: the input as a code of P bits, what is stored of
  // it and how it is read.
  std::optional<std::string> inBits, fold, interp, segments, maxError;
  bool registered = false;
  std::optional<std::string> prefix, separator, perLine, output;
  bool open = false, trace = false;
  std::optional<std::string> report, format, name;
  bool header = false;
  // The manifest mode: the manifest and the depfile.
  std::optional<std::string> manifest, depfile;
  // The check mode: the file.
  std::optional<std::string> check;
  // The formula mode.
  std::optional<std::string> eval;
  bool degrees = false, integer = false;
  std::vector<std::string> args;
  std::optional<std::string> argCount;
  bool help = false, version = false;

  // Every option read, in turn, with its value ("" for a switch).
  struct Given {
    const Option* option;
    std::string value;
  };
  std::vector<Given> given;
};

// What an option sets: a switch, a text (the last one given counts) or a
// list of texts (each one given counts). All but a switch take the
// argument after the option as their value, whatever it looks like.
using Target = std::variant<bool OptionValues::*, std::optional<std::string> OptionValues::*,
                            std::vector<std::string> OptionValues::*>;

struct Option {
  std::string_view name;
  std::string_view value = {};  // its value's name in the usage; empty for a switch
  Target sets;
  SetOf<Mode> modes;                 // whose command lines take it
  std::optional<Mode> selects = {};  // the mode it chooses, if any
  SetOf<Format> formats = everyFormat;
  // The line of its mode's synopsis that shows it (the mode it chooses, else
  // the one it belongs to); none: the usage leaves it out.
  std::optional<int> usageLine = {};
  std::string_view usageValue = {};  // the synopsis's name of its value, when not `value`
  std::string_view help = {};        // its lines in the usage; empty: it has none

  constexpr bool takesValue() const { return !std::holds_alternative<bool OptionValues::*>(sets); }
  constexpr bool repeats() const {
    return std::holds_alternative<std::vector<std::string> OptionValues::*>(sets);
  }
};

// In the order of the usage's lists.
inline constexpr Option optionTable[] = {
    {.name = "--formula",
     .value = "T",
     .sets = &OptionValues::formula,
     .modes = {Mode::Table},
     .usageLine = 0,
     .help = "the formula in X and K (default \"K*sin(X) + K\")"},
    {.name = "--first-x",
     .value = "T",
     .sets = &OptionValues::firstX,
     .modes = {Mode::Table},
     .usageLine = 0,
     .help = "first value of X (default \"0\")"},
    {.name = "--last-x",
     .value = "T",
     .sets = &OptionValues::lastX,
     .modes = {Mode::Table},
     .usageLine = 0,
     .help = "last value of X, never reached (default \"2*pi\")"},
    {.name = "--count",
     .value = "T",
     .sets = &OptionValues::count,
     .modes = {Mode::Table},
     .usageLine = 0,
     .help = "number of values (default \"256\")"},
    {.name = "--k",
     .value = "T",
     .sets = &OptionValues::k,
     .modes = {Mode::Table},
     .usageLine = 0,
     .help = "the constant K, inserted as typed (default \"128\")"},
    {.name = "--signed",
     .sets = &OptionValues::isSigned,
     .modes = {Mode::Table},
     .usageLine = 1,
     .help = "values are signed (two's complement codes)"},
    {.name = "--word",
     .sets = &OptionValues::word,
     .modes = {Mode::Table},
     .usageLine = 1,
     .help = "limit to a Word instead of a Byte"},
    {.name = "--dec",
     .sets = &OptionValues::dec,
     .modes = {Mode::Table},
     .formats = {Format::Text, Format::C, Format::Vhdl, Format::Mif, Format::Coe},
     .usageLine = 1,
     .help = "zero-padded decimal instead of hexadecimal"},
    {.name = "--bits",
     .value = "N",
     .sets = &OptionValues::bits,
     .modes = {Mode::Table},
     .usageLine = 4,
     .help = "codes of N bits, 1 to 32 (default 8; {word} is {bits} 16):\n"
             "HEX ceil(N/4) digits, DEC as many as 2^N-1 has"},
    {.name = "--round",
     .value = "R",
     .sets = &OptionValues::round,
     .modes = {Mode::Table},
     .usageLine = 4,
     .help = "how a value becomes a whole number: even (the nearest, ties\n"
             "to even; default), away (ties away from zero), floor, ceil, zero"},
    {.name = "--overflow",
     .value = "O",
     .sets = &OptionValues::overflow,
     .modes = {Mode::Table},
     .usageLine = 4,
     .help = "a number beyond the codes: saturate (the nearest end; default)\n"
             "or wrap (its low N bits)"},
    {.name = "--frac",
     .value = "F",
     .sets = &OptionValues::frac,
     .modes = {Mode::Table},
     .usageLine = 4,
     .help = "multiply each value by 2^F before rounding, 0 to 62 (Q format:\n"
             "{bits} 16 {signed} {frac} 15 makes Q1.15)"},
    {.name = "--in-bits",
     .value = "P",
     .sets = &OptionValues::inBits,
     .modes = {Mode::Table},
     .usageLine = 6,
     .help = "the input is a code of P bits, 1 to 24: 2^P values, value i at\n"
             "X = first + i (last - first) / 2^P ({count} 2^P)"},
    {.name = "--fold",
     .value = "F",
     .sets = &OptionValues::fold,
     .modes = {Mode::Table},
     .formats = readerFormats,
     .usageLine = 6,
     .usageValue = "half|quarter",
     .help = "store what the symmetry\n"
             "does not repeat, checked on every code: half: y(i + 2^(P-1)) =\n"
             "-y(i), codes 0 to 2^(P-1) - 1 stored; quarter: besides,\n"
             "y(2^(P-1) - i) = y(i) for i from 1 to 2^(P-2), codes 0 to\n"
             "2^(P-2) stored (a sine from X = 0)"},
    {.name = "--interp",
     .value = "I",
     .sets = &OptionValues::interp,
     .modes = {Mode::Table},
     .formats = readerFormats,
     .usageLine = 6,
     .usageValue = "linear|quadratic",
     .help = "a polynomial in each\n"
             "segment of the stored codes, coefficients in fixed point, one\n"
             "rounding; with {segments} or {max-error}"},
    {.name = "--segments",
     .value = "S",
     .sets = &OptionValues::segments,
     .modes = {Mode::Table},
     .formats = readerFormats,
     .usageLine = 7,
     .help = "S segments, a power\n"
             "of two; the coefficients' widths of the least error"},
    {.name = "--max-error",
     .value = "E",
     .sets = &OptionValues::maxError,
     .modes = {Mode::Table},
     .formats = readerFormats,
     .usageLine = 7,
     .help = "the largest error in LSB\n"
             "against the exact values on every input code: the design of\n"
             "the fewest table bits (elements times their C type's width)\n"
             "that meets it, folded where the codes allow unless {fold}\n"
             "says; what it chose is said on standard error"},
    {.name = "--register",
     .sets = &OptionValues::registered,
     .modes = {Mode::Table},
     .formats = {Format::Verilog, Format::Vhdl},
     .usageLine = 7,
     .help = "one clock stage (clk) on the reader's output"},
    {.name = "--prefix",
     .value = "T",
     .sets = &OptionValues::prefix,
     .modes = {Mode::Table},
     .formats = {Format::Text},
     .usageLine = 1,
     .help = "text before each number (default \"&\")"},
    {.name = "--separator",
     .value = "T",
     .sets = &OptionValues::separator,
     .modes = {Mode::Table},
     .formats = {Format::Text},
     .usageLine = 1,
     .help = "text after each number (default \", \")"},
    {.name = "--per-line",
     .value = "T",
     .sets = &OptionValues::perLine,
     .modes = {Mode::Table},
     .formats = {Format::Text, Format::C, Format::Vhdl},
     .usageLine = 2,
     .help = "numbers per line, as the window's field takes it (default \"16\")"},
    {.name = "--output",
     .value = "PATH",
     .sets = &OptionValues::output,
     .modes = {Mode::Table},
     .usageLine = 2,
     .help = "the table file (default \"table.txt\"); \"-\" for standard output"},
    {.name = "--open",
     .sets = &OptionValues::open,
     .modes = {Mode::Table},
     .usageLine = 2,
     .help = "ask the desktop to open the file at the end"},
    {.name = "--trace",
     .sets = &OptionValues::trace,
     .modes = {Mode::Table},
     .usageLine = 2,
     .help = "print each formula value and its code, tab-separated"},
    {.name = "--report",
     .value = "R",
     .sets = &OptionValues::report,
     .modes = {Mode::Table},
     .usageLine = 5,
     .usageValue = "text|json",
     .help = "after a run without failure, a report of the table's quality\n"
             "on standard error: text (\"key: value\" lines) or json (one\n"
             "line); see Report below. It keeps every code: with the\n"
             "transform, up to 61 bytes a value and 144 MiB, all taken\n"
             "before the run"},
    {.name = "--format",
     .value = "F",
     .sets = &OptionValues::format,
     .modes = {Mode::Table},
     .usageLine = 3,
     .help = "what to write (default \"text\"); see Formats below"},
    {.name = "--name",
     .value = "NAME",
     .sets = &OptionValues::name,
     .modes = {Mode::Table},
     .formats = {Format::C, Format::Vhdl, Format::Verilog},
     .usageLine = 3,
     .help = "the array's or the reader's name, an identifier (default\n"
             "\"table\"; verilog: \"table_reader\", as table is a keyword)"},
    {.name = "--header",
     .sets = &OptionValues::header,
     .modes = {Mode::Table},
     .formats = {Format::C},
     .usageLine = 3,
     .help = "a whole header: include guard NAME_H and <stdint.h>"},
    {.name = "--manifest",
     .value = "FILE",
     .sets = &OptionValues::manifest,
     .modes = {Mode::Manifest},
     .selects = Mode::Manifest,
     .usageLine = 0,
     .help = "make every table of the TOML file FILE, one [[table]] each,\n"
             "its keys the table options' names without \"--\" (count = 256,\n"
             "signed = true, output = \"sine.h\"), paths relative to FILE's\n"
             "folder; a file whose bytes stay the same is not touched.\n"
             "{check} FILE.toml says which files are stale, with a diff"},
    {.name = "--depfile",
     .value = "FILE",
     .sets = &OptionValues::depfile,
     .modes = {Mode::Manifest},
     .usageLine = 0,
     .help = "also write a Make depfile: each table depends on the manifest"},
    {.name = "--check",
     .value = "FILE",
     .sets = &OptionValues::check,
     .modes = {Mode::Check},
     .selects = Mode::Check,
     .usageLine = 0,
     .help = "make FILE's recipe again: exit 0 when FILE is byte for byte\n"
             "what it makes, 1 (with the first differing line, or the\n"
             "version of another rovenda-table) when not, 2 when FILE\n"
             "has no recipe or one longer than 1 MiB"},
    {.name = "--eval",
     .value = "TEXT",
     .sets = &OptionValues::eval,
     .modes = {Mode::Eval},
     .selects = Mode::Eval,
     .usageLine = 0,
     .help = "evaluate the formula TEXT once and print its value;\n"
             "with TEXT \"-\", evaluate standard input line by line\n"
             "(\"%0\" is the previous line's value)"},
    {.name = "--degrees",
     .sets = &OptionValues::degrees,
     .modes = {Mode::Eval},
     .usageLine = 0,
     .help = "angles in degrees (default: radians)"},
    {.name = "--integer",
     .sets = &OptionValues::integer,
     .modes = {Mode::Eval},
     .usageLine = 0,
     .help = "print the value rounded to an integer (ties to even)"},
    {.name = "--arg",
     .value = "VALUE",
     .sets = &OptionValues::args,
     .modes = {Mode::Eval},
     .usageLine = 0,
     .help = "the next of the values \"%1\", \"%2\", ... read in turn"},
    {.name = "--arg-count",
     .value = "N",
     .sets = &OptionValues::argCount,
     .modes = {Mode::Eval},
     .usageLine = 0,
     .help = "number of arguments (default: the number of {arg})"},
    {.name = "--help",
     .sets = &OptionValues::help,
     .modes = {Mode::Eval, Mode::Help},
     .selects = Mode::Help,
     .usageLine = 0},
    {.name = "--version",
     .sets = &OptionValues::version,
     .modes = {Mode::Version},
     .selects = Mode::Version},
};

// The option of that name, or none.
constexpr const Option* findOption(std::string_view name) {
  for (const Option& option : optionTable) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The option that sets `member`; each member but `given` is set by one.
template <typename Value>
constexpr const Option& optionSetting(Value OptionValues::*member) {
  for (const Option& option : optionTable) {
    const auto* sets = std::get_if<Value OptionValues::*>(&option.sets);
    if (sets != nullptr && *sets == member) return option;
  }
  throw "no option sets this member";
}

template <typename Value>
constexpr std::string_view nameOf(Value OptionValues::*member) {
  return optionSetting(member).name;
}

// Whether the option is the one that "{key}" stands for in a text, "--key".
constexpr bool hasKey(const Option& option, std::string_view key) {
  return option.name.size() == key.size() + 2 && option.name.ends_with(key);
}

// The option that "{key}" stands for, or none.
constexpr const Option* optionOfKey(std::string_view key) {
  for (const Option& option : optionTable) {
    if (hasKey(option, key)) return &option;
  }
  return nullptr;
}

// Whether some option is the one that "{key}" stands for. Compile-time
// checks ask this rather than compare optionOfKey's pointer: a sanitized
// build cannot compare the address of a table entry while compiling.
constexpr bool isOptionKey(std::string_view key) {
  for (const Option& option : optionTable) {
    if (hasKey(option, key)) return true;
  }
  return false;
}

// Where the first "{key}" of a text at or after `from` is, a key being
// lower-case letters, digits and '-'; other braces are text. `open` is npos
// when there is none.
struct KeyPlace {
  std::size_t open = std::string_view::npos, end = 0;  // the braces, `end` past the closing one
  std::string_view key;
};
constexpr KeyPlace nextKey(std::string_view text, std::size_t from) {
  constexpr std::string_view keyCharacters = "abcdefghijklmnopqrstuvwxyz0123456789-";
  for (std::size_t open = text.find('{', from); open != std::string_view::npos;
       open = text.find('{', open + 1)) {
    const std::size_t close = text.find_first_not_of(keyCharacters, open + 1);
    if (close != std::string_view::npos && text[close] == '}' && close > open + 1) {
      return {open, close + 1, text.substr(open + 1, close - open - 1)};
    }
  }
  return {};
}

// Whether every "{key}" in the text names an option.
constexpr bool namesOptions(std::string_view text) {
  for (KeyPlace place = nextKey(text, 0); place.open != std::string_view::npos;
       place = nextKey(text, place.end)) {
    if (!isOptionKey(place.key)) return false;
  }
  return true;
}

// A literal text that speaks of options as {key}, each key checked when the
// program is compiled.
class NamedText {
 public:
  consteval NamedText(const char* text) : text_(text) {
    if (!namesOptions(text_)) throw "a {key} in the text names no option";
  }
  constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

// The text with each {key} spelled as the option's name.
std::string withNames(NamedText text);

// An option's help lines, names spelled.
std::string helpOf(const Option& option);

}  // namespace rovenda::cli
