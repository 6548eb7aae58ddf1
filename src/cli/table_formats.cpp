#include "cli/table_formats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string_view>

#include "cli/identifiers.h"

namespace rovenda::cli {
namespace {

// The options that only some formats use; every other option of the table
// mode suits every format.
constexpr std::string_view formatOptions[] = {"--dec",      "--prefix", "--separator",
                                              "--per-line", "--name",   "--header"};

struct FormatRule {
  TableFormat format;
  std::string_view name;
  std::vector<std::string_view> uses;  // which of formatOptions the format takes
};

const FormatRule& textRule() {
  static const FormatRule rule{
      TableFormat::Text, "text", {"--dec", "--prefix", "--separator", "--per-line"}};
  return rule;
}

const FormatRule* ruleNamed(std::string_view name) {
  static const FormatRule rules[] = {
      textRule(),
      {TableFormat::C, "c", {"--dec", "--per-line", "--name", "--header"}},
      {TableFormat::Mem, "mem", {}},
      {TableFormat::Vhdl, "vhdl", {"--dec", "--per-line", "--name"}},
      {TableFormat::Mif, "mif", {"--dec"}},
      {TableFormat::Coe, "coe", {"--dec"}},
      {TableFormat::Bin, "bin", {}},
  };
  for (const FormatRule& rule : rules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

bool contains(const auto& list, std::string_view item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

// An option of formatOptions given that the rule's format does not take, or
// none.
const std::string* unusedOption(const FormatRule& rule, const std::vector<std::string>& given) {
  for (const std::string& option : given) {
    if (contains(formatOptions, option) && !contains(rule.uses, option)) return &option;
  }
  return nullptr;
}

// Why the name cannot name the format's table; empty when the format names
// nothing or the name will do.
std::string nameProblem(const TableLayout& layout) {
  if (layout.format == TableFormat::C) return cNameProblem(layout.name);
  if (layout.format == TableFormat::Vhdl) return vhdlNameProblem(layout.name);
  return {};
}

int bitsOf(const TableLayout& layout) { return layout.word ? 16 : 8; }
int hexDigitsOf(const TableLayout& layout) { return layout.word ? 4 : 2; }

// What the code stands for: the code itself, or in a signed table the
// two's complement reading of its bits.
int valueOf(std::uint16_t code, const TableLayout& layout) {
  const int bits = bitsOf(layout);
  const bool negative = layout.isSigned && code >> (bits - 1) != 0;
  return negative ? code - (1 << bits) : code;
}

std::string hex(unsigned number, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, number);
  return text;
}

// The texts that `text` makes of the codes, padded on the left with blanks
// to the widest of them, so that columns line up.
template <class Text>
std::vector<std::string> alignedTexts(const std::vector<std::uint16_t>& codes, Text text) {
  std::vector<std::string> texts;
  texts.reserve(codes.size());
  std::size_t widest = 0;
  for (std::uint16_t code : codes) {
    texts.push_back(text(code));
    widest = std::max(widest, texts.back().size());
  }
  for (std::string& t : texts) t.insert(0, widest - t.size(), ' ');
  return texts;
}

// How many items a line holds, by the table file's line rule for the count
// field's value n: one for n of 1 or less, n up to 100, and all of them
// beyond, where the file's line counter wraps before it reaches n.
std::size_t itemsPerLine(int perLine, std::size_t items) {
  if (perLine <= 1) return 1;
  if (perLine <= 100) return static_cast<std::size_t>(perLine);
  return std::max<std::size_t>(items, 1);
}

// The items of an array's initialiser in lines, indented, separated by
// ", " and with a "," after every item but the last.
std::string initialiserLines(const std::vector<std::string>& items, int perLine) {
  const std::size_t n = itemsPerLine(perLine, items.size());
  std::string lines;
  for (std::size_t i = 0; i < items.size(); ++i) {
    lines += i % n == 0 ? "    " : " ";
    lines += items[i];
    const bool last = i + 1 == items.size();
    if (!last) lines += ',';
    if (last || (i + 1) % n == 0) lines += '\n';
  }
  return lines;
}

std::string cNumber(int value, const TableLayout& layout) {
  if (layout.dec) return std::to_string(value);
  return (value < 0 ? "-0x" : "0x") +
         hex(static_cast<unsigned>(std::abs(value)), hexDigitsOf(layout));
}

std::string upperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// static const TYPE NAME[N] = { ... }; with, as a header, an include guard
// named after NAME and the include that declares TYPE.
std::string cArray(const std::vector<std::uint16_t>& codes, const TableLayout& layout) {
  const std::string type =
      std::string(layout.isSigned ? "int" : "uint") + (layout.word ? "16_t" : "8_t");
  const std::vector<std::string> items = alignedTexts(
      codes, [&](std::uint16_t code) { return cNumber(valueOf(code, layout), layout); });
  const std::string array = "static const " + type + " " + layout.name + "[" +
                            std::to_string(codes.size()) + "] = {\n" +
                            initialiserLines(items, layout.perLine) + "};\n";
  if (!layout.header) return array;
  const std::string guard = upperCase(layout.name) + "_H";
  return "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n" + array +
         "\n#endif /* " + guard + " */\n";
}

// One value a line in hex digits, as $readmemh reads a memory's words.
std::string verilogMem(const std::vector<std::uint16_t>& codes, const TableLayout& layout) {
  std::string lines;
  for (std::uint16_t code : codes) lines += hex(code, hexDigitsOf(layout)) + "\n";
  return lines;
}

// The text that both VHDL layouts begin with: the libraries and the package
// NAME_pkg with the array type NAME_type of `word`s.
std::string vhdlDeclarations(std::size_t count, const std::string& word,
                             const TableLayout& layout) {
  return "library ieee;\nuse ieee.std_logic_1164.all;\n" +
         std::string(layout.dec ? "use ieee.numeric_std.all;\n" : "") + "\npackage " + layout.name +
         "_pkg is\n  type " + layout.name + "_type is array (0 to " + std::to_string(count - 1) +
         ") of " + word + "(" + std::to_string(bitsOf(layout) - 1) + " downto 0);\n";
}

// The items of an aggregate in lines; a one-item aggregate must name its
// index, as "(x)" is just x in brackets.
std::string aggregateLines(std::vector<std::string> items, int perLine) {
  if (items.size() == 1) items[0] = "0 => " + items[0];
  return initialiserLines(items, perLine);
}

// HEX: the constant NAME of std_logic_vector words, written as x"..".
std::string vhdlHexPackage(const std::vector<std::uint16_t>& codes, const TableLayout& layout) {
  const std::vector<std::string> items = alignedTexts(
      codes, [&](std::uint16_t code) { return "x\"" + hex(code, hexDigitsOf(layout)) + "\""; });
  return vhdlDeclarations(codes.size(), "std_logic_vector", layout) + "  constant " + layout.name +
         " : " + layout.name + "_type := (\n" + aggregateLines(items, layout.perLine) +
         "  );\nend package " + layout.name + "_pkg;\n";
}

// DEC: the constant NAME of numeric_std signed or unsigned words, which the
// package body makes of an aggregate of integers by to_signed or
// to_unsigned in a loop. An aggregate of as many calls would do the same,
// but simulators elaborate it many times more slowly.
std::string vhdlDecPackage(const std::vector<std::uint16_t>& codes, const TableLayout& layout) {
  const std::string& name = layout.name;
  const std::string word = layout.isSigned ? "signed" : "unsigned";
  const std::vector<std::string> items = alignedTexts(
      codes, [&](std::uint16_t code) { return std::to_string(valueOf(code, layout)); });
  return vhdlDeclarations(codes.size(), word, layout) + "  constant " + name + " : " + name +
         "_type;\nend package " + name + "_pkg;\n\npackage body " + name + "_pkg is\n  type " +
         name + "_numbers is array (0 to " + std::to_string(codes.size() - 1) +
         ") of integer;\n\n  function to_" + name + "_type(numbers : " + name +
         "_numbers) return " + name + "_type is\n    variable words : " + name +
         "_type;\n  begin\n    for i in numbers'range loop\n      words(i) := to_" + word +
         "(numbers(i), " + std::to_string(bitsOf(layout)) +
         ");\n    end loop;\n    return words;\n  end function to_" + name +
         "_type;\n\n  constant " + name + " : " + name + "_type := to_" + name + "_type((\n" +
         aggregateLines(items, layout.perLine) + "  ));\nend package body " + name + "_pkg;\n";
}

// Intel's memory initialisation file: HEX addresses and data, or with DEC
// unsigned decimal addresses and data, the data signed decimal (DEC) in a
// signed table.
std::string intelMif(const std::vector<std::uint16_t>& codes, const TableLayout& layout) {
  const std::string dataRadix = !layout.dec ? "HEX" : layout.isSigned ? "DEC" : "UNS";
  const int addressDigits =
      static_cast<int>(hex(static_cast<unsigned>(codes.size() - 1), 1).size());
  std::string text = "DEPTH = " + std::to_string(codes.size()) +
                     ";\nWIDTH = " + std::to_string(bitsOf(layout)) +
                     ";\nADDRESS_RADIX = " + (layout.dec ? "UNS" : "HEX") +
                     ";\nDATA_RADIX = " + dataRadix + ";\nCONTENT\nBEGIN\n";
  for (std::size_t address = 0; address < codes.size(); ++address) {
    const auto a = static_cast<unsigned>(address);
    text += layout.dec ? std::to_string(a) + " : " + std::to_string(valueOf(codes[address], layout))
                       : hex(a, addressDigits) + " : " + hex(codes[address], hexDigitsOf(layout));
    text += ";\n";
  }
  return text + "END;\n";
}

// Xilinx's coefficient file: radix 16, or 10 with DEC, one value a line.
// Values are the codes' bit patterns, never negative: memory generators
// read no minus sign in a memory's vector.
std::string xilinxCoe(const std::vector<std::uint16_t>& codes, const TableLayout& layout) {
  std::string text = std::string("memory_initialization_radix=") + (layout.dec ? "10" : "16") +
                     ";\nmemory_initialization_vector=\n";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    text += layout.dec ? std::to_string(codes[i]) : hex(codes[i], hexDigitsOf(layout));
    text += i + 1 < codes.size() ? ",\n" : ";\n";
  }
  return text;
}

// The codes as little-endian bytes, one (Byte) or two (Word) each.
std::string rawBytes(const std::vector<std::uint16_t>& codes, const TableLayout& layout) {
  std::string bytes;
  for (std::uint16_t code : codes) {
    bytes += static_cast<char>(code & 0xFF);
    if (layout.word) bytes += static_cast<char>(code >> 8);
  }
  return bytes;
}

}  // namespace

std::optional<TableLayout> chooseLayout(const std::map<std::string, std::string>& texts,
                                        const std::vector<std::string>& given, std::ostream& err) {
  const FormatRule* rule = &textRule();
  if (auto format = texts.find("--format"); format != texts.end()) {
    rule = ruleNamed(format->second);
    if (rule == nullptr) {
      err << "--format: no format \"" << format->second
          << "\"; there are text, c, mem, vhdl, mif, coe and bin\n";
      return std::nullopt;
    }
  }
  if (const std::string* option = unusedOption(*rule, given)) {
    err << *option << " does not apply to --format " << rule->name << "\n";
    return std::nullopt;
  }
  TableLayout layout;
  layout.format = rule->format;
  if (auto name = texts.find("--name"); name != texts.end()) layout.name = name->second;
  if (const std::string problem = nameProblem(layout); !problem.empty()) {
    err << "--name: \"" << layout.name << "\" " << problem << "\n";
    return std::nullopt;
  }
  layout.header = contains(given, "--header");
  layout.word = contains(given, "--word");
  layout.isSigned = contains(given, "--signed");
  layout.dec = contains(given, "--dec");
  return layout;
}

std::string formatTable(const std::vector<std::uint16_t>& codes, const TableLayout& layout) {
  switch (layout.format) {
    case TableFormat::C:
      return cArray(codes, layout);
    case TableFormat::Mem:
      return verilogMem(codes, layout);
    case TableFormat::Vhdl:
      return layout.dec ? vhdlDecPackage(codes, layout) : vhdlHexPackage(codes, layout);
    case TableFormat::Mif:
      return intelMif(codes, layout);
    case TableFormat::Coe:
      return xilinxCoe(codes, layout);
    case TableFormat::Bin:
      return rawBytes(codes, layout);
    case TableFormat::Text:
      break;
  }
  return {};
}

}  // namespace rovenda::cli
