/*
 * Writes the rovenda-table usage text, building most of it from the shared option table rather
 * than from fixed prose. printUsage sets the order of the sections: the per-mode synopsis, the
 * table-mode options, the formats, the report and recipe notes, then the check, manifest and
 * formula options and the closing notes. Each mode's options are drawn from optionTable by their
 * mode, usage line and format set. The format section follows the order of formatHelp, which also
 * decides which formats an option can name in its help.
 */
#include "cli/usage.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "table/options.h"

namespace rovenda::cli {
namespace {

// Used only when wrapping the option lists in printFormats.
constexpr std::size_t Width = 80;       // of the lines that the usage wraps
// Help text starts here, or one space after the name when the name is longer; its later lines are
// indented to this column.
constexpr std::size_t HelpColumn = 18;  // where an option's help starts
constexpr std::string_view Program = "rovenda-table";

// What a format writes, before the options it applies to, and a command
// that writes it.
struct FormatHelp {
  Format format;
  NamedText about;
  NamedText example;
};

// The order of these entries is the order of the format section and of the format lists that
// formatsOf builds; a format missing here is never named in either.
constexpr FormatHelp formatHelp[] = {
    {Format::Text, "the table file exactly as the window writes it",
     "rovenda-table {count} 64 {output} sine.txt"},
    {Format::C,
     "static const uint8_t NAME[N] = { ... }; the smallest of uint8_t,\n"
     "uint16_t, uint32_t (int8_t... with {signed}) that holds the bits; with\n"
     "{fold} or {interp}, a header with the stored arrays and a C99 function\n"
     "int32_t NAME(uint32_t x) (uint32_t for unsigned codes), no floating point",
     "rovenda-table {format} c {header} {name} sine {output} sine.h"},
    {Format::Mem, "one word a line in hex digits, for Verilog's $readmemh",
     "rovenda-table {format} mem {word} {output} sine.mem"},
    {Format::Vhdl,
     "package NAME_pkg with the constant NAME of std_logic_vector words\n"
     "(x\"..\", or b\"..\" when the bits are no multiple of 4), or with {dec}\n"
     "of signed or unsigned ones (not unsigned 32 bits, beyond VHDL's\n"
     "integer); with {fold} or {interp}, an entity NAME with ports x and y\n"
     "that reads the stored arrays",
     "rovenda-table {format} vhdl {dec} {name} sine {output} sine_pkg.vhd"},
    {Format::Mif,
     "Intel memory initialisation file, radix HEX, or with {dec} UNS\n"
     "(DEC, signed, for {signed} data)",
     "rovenda-table {format} mif {word} {output} sine.mif"},
    {Format::Coe,
     "Xilinx coefficient file, radix 16, or 10 with {dec}; negative values\n"
     "as their two's complement",
     "rovenda-table {format} coe {output} sine.coe"},
    {Format::Bin, "raw little-endian bytes, ceil(N/8) per value: one per Byte, two per Word",
     "rovenda-table {format} bin {word} {output} sine.bin"},
    {Format::Verilog,
     "with {in-bits}, a synthesizable combinational module NAME, input\n"
     "x[P-1:0], output y[N-1:0], the stored codes or coefficients in case ROMs",
     "rovenda-table {in-bits} 12 {word} {signed} {k} 32767 {formula} \"K*sin(X)\" \\\n"
     "                {interp} linear {max-error} 1 {format} verilog {output} sine.v"},
};

// Indexes formatNames by the enum's value, so formatNames must list the formats in the enum's
// order.
std::string_view formatName(Format format) { return formatNames[static_cast<std::size_t>(format)]; }

// The options that apply to some formats only and to this one, in turn.
std::vector<std::string_view> formatOptions(Format format) {
  std::vector<std::string_view> names;
  for (const Option& option : optionTable) {
    // Options that apply to every format are left out, so each format lists only the options that
    // are specific to it.
    if (option.formats != everyFormat && option.formats.has(format)) names.push_back(option.name);
  }
  return names;
}

// The formats that the option applies to, as a list: "c, vhdl".
std::string formatsOf(const Option& option) {
  std::string names;
  for (const FormatHelp& f : formatHelp) {
    if (!option.formats.has(f.format)) continue;
    names += (names.empty() ? "" : ", ") + std::string(formatName(f.format));
  }
  return names;
}

// The synopsis that shows the option: the mode it chooses, else its own.
Mode usageModeOf(const Option& option) {
  // An option that chooses a mode goes in that mode's synopsis; otherwise it goes in the first of
  // Table, Manifest, Eval and Check it belongs to, and in Help's when it belongs to none of them.
  if (option.selects) return *option.selects;
  for (const Mode mode : {Mode::Table, Mode::Manifest, Mode::Eval, Mode::Check}) {
    if (option.modes.has(mode)) return mode;
  }
  return Mode::Help;
}

// The option as a synopsis of `mode` shows it: optional in brackets,
// unless it chooses the mode, and with dots when it may come again.
std::string usageWord(const Option& option, Mode mode) {
  std::string word(option.name);
  if (option.takesValue()) {
    word += " ";
    // A non-empty usageValue replaces the value name the help uses.
    word += option.usageValue.empty() ? option.value : option.usageValue;
  }
  // The option that chooses the mode is shown bare, without brackets or dots, even when it
  // repeats.
  if (option.selects == mode) return word;
  return "[" + word + "]" + (option.repeats() ? "..." : "");
}

// A command line a line for each mode, its options on the lines the table
// gives, in the table's order.
void printSynopsis(std::ostream& out) {
  std::string start = "usage: " + std::string(Program);
  // Continuation lines are indented by the width of "usage: rovenda-table" so their options line
  // up under the first line's.
  const std::string goesOn(start.size(), ' ');
  for (const Mode mode :
       {Mode::Table, Mode::Manifest, Mode::Eval, Mode::Check, Mode::Version, Mode::Help}) {
    for (int line = 0;; ++line) {
      std::string words;
      for (const Option& option : optionTable) {
        if (option.usageLine == line && usageModeOf(option) == mode) {
          words += " " + usageWord(option, mode);
        }
      }
      if (words.empty()) break;
      out << (line == 0 ? start : goesOn) << words << "\n";
      // Later modes start with seven spaces, the width of "usage: ", so each program name lines up
      // under the first.
      start = "       " + std::string(Program);
    }
  }
}

// The lines, each after the first starting at `indent`.
std::string indented(std::string_view lines, std::size_t indent) {
  std::string text;
  // Each newline is followed by `indent` spaces. "a\nb" with indent 2 gives "a\n  b", and the text
  // after the last newline is appended as it is.
  for (std::size_t end; (end = lines.find('\n')) != std::string_view::npos;) {
    text.append(lines.substr(0, end + 1)).append(indent, ' ');
    lines.remove_prefix(end + 1);
  }
  return text.append(lines);
}

// Each option of the mode that has help: its name and value, then its
// help, formats named first when the text table is not one of them.
void printOptionsOf(Mode mode, std::ostream& out) {
  for (const Option& option : optionTable) {
    if (!option.modes.has(mode) || option.help.empty()) continue;
    std::string head = "  " + std::string(option.name);
    if (option.takesValue()) head += " " + std::string(option.value);
    // For example, "  --count N" is 11 characters and is padded to 18. A head of 18 or more gets a
    // single space instead.
    head.resize(std::max(HelpColumn, head.size() + 1), ' ');
    // An option that does not apply to the text table is limited to some formats, so its help
    // begins with them, as in "c, vhdl: ".
    if (!option.formats.has(Format::Text)) head += formatsOf(option) + ": ";
    out << head << indented(helpOf(option), HelpColumn) << "\n";
  }
}

// Each format: its name, what it writes and the options that apply to it,
// wrapped, and a command that writes it.
void printFormats(std::ostream& out) {
  constexpr std::size_t column = 9;
  for (const FormatHelp& f : formatHelp) {
    std::string text = "  " + std::string(formatName(f.format));
    text.resize(std::max(column, text.size() + 1), ' ');
    text += indented(withNames(f.about), column);
    const std::vector<std::string_view> options = formatOptions(f.format);
    // The semicolon separates the description from the list of options that follows it.
    if (!options.empty()) text += ";";
    // When the text has no newline, rfind gives npos and the unsigned +1 wraps to 0, so the line
    // starts at the beginning.
    std::size_t lineStart = text.rfind('\n') + 1;
    for (std::size_t i = 0; i < options.size(); ++i) {
      const std::string word = std::string(options[i]) + (i + 1 < options.size() ? "," : "");
      // The word is placed after a space; if that would take the current line past Width, a new
      // line is started first.
      if (text.size() - lineStart + 1 + word.size() > Width) {
        // This points just past the "\n" appended on the next line. The column-1 spaces plus the
        // word's leading space then put the word at `column`.
        lineStart = text.size() + 1;
        text += "\n" + std::string(column - 1, ' ');
      }
      text += " " + word;
    }
    // The example command is indented two columns past the descriptions.
    out << text << "\n" << std::string(column + 2, ' ') << withNames(f.example) << "\n";
  }
}

}  // namespace

void printUsage(std::ostream& out) {
  printSynopsis(out);
  // The table-mode options are printed under this heading, before the formats that qualify many of
  // them.
  out << "\nTable mode: makes the table exactly as the window's \"Расчитать\" does.\n";
  printOptionsOf(Mode::Table, out);
  out << withNames(
      "\n"
      "Formats: every one but text writes its file only when the run ends without\n"
      "failure, and only {signed}, {word}, the code options and the options its lines\n"
      "name apply to it.\n");
  printFormats(out);
  out << withNames(
      "\n"
      "Report: values, bits, signed; clipped (values that saturate or wrap changed)\n"
      "and first_clipped (its index); over the others, each code's error against the\n"
      "value times 2^F: max_error_lsb, rms_error_lsb, mean_error_lsb (the bias);\n"
      "monotonic (rising, falling, flat or none); and, the table taken as one period,\n"
      "from a DFT of the codes: sfdr_dbc, sinad_db, enob_bits = (SINAD - 1.76) / 6.02\n"
      "(relative to the table's own amplitude), enob_fs_bits = log2(2^bits / (RMS of\n"
      "noise and distortion * sqrt(12))) (IEEE 1241, relative to the codes' full scale\n"
      "of 2^bits LSB: N for the 1/sqrt(12) LSB of an ideal N-bit quantiser's noise),\n"
      "thd_db (harmonics 2 to 6). A figure that has no value is none (json: null).\n"
      "A reader's report measures its outputs, and adds table_bits (its arrays'\n"
      "elements times their C type's width) and direct_bits (the direct table's).\n"
      "  rovenda-table {formula} \"K*sin(X)\" {k} 32767 {word} {signed} {count} 4096 \\\n"
      "                {output} sine.txt {report} json\n"
      "\n"
      "Recipes: c, mem, vhdl, verilog, mif and coe files start with a comment holding\n"
      "the version and the command that makes them again, one line quoted for a\n"
      "POSIX shell ($'...' where a word holds a control character).\n");
  // The check-mode options follow the recipes paragraph directly, with no heading of their own,
  // since that mode reads those recipes.
  printOptionsOf(Mode::Check, out);
  out << "\nManifest mode: many tables kept by a build.\n";
  printOptionsOf(Mode::Manifest, out);
  out << "\nFormula mode:\n";
  printOptionsOf(Mode::Eval, out);
  out << withNames(
      "\n"
      "Files: every table file is written to a new file beside it and takes its place\n"
      "only when whole, so a failed write, an interrupt or a full disk leaves the old\n"
      "file as it was; a link is written through, a fifo only when a reader waits,\n"
      "and a file you may not write is refused, never replaced.\n"
      "\n"
      "exit status: 0 done; 1 a formula failed, the file or standard output cannot\n"
      "be written (\"cannot write PATH: reason\"; standard output in every mode), or\n"
      "(formats but text) the run made no values; 2 bad options, said in one line.\n"
      "The text after an option that takes one is its value, whatever it looks like.\n"
      "A {count} that is no plain whole number is read as the window reads it, with a\n"
      "warning of how many values it makes. A formula failure prints the status text\n"
      "and where the run stopped: the value's number (from 0), its X and the place in\n"
      "the formula as typed (line:column), and the limit it met, if any: the length\n"
      "once X and K are inserted (32,766) or the depth of brackets (256)\n");
}

}  // namespace rovenda::cli
