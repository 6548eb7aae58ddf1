/*
 * Picks the output format the options name and builds its TableLayout: the name is checked against
 * formatNames, any option given that the format does not apply to is refused, the reader request
 * is filled, and then the table's name, header, code shape and dec choice are filled. A Format's
 * value is its index in formatNames. Each refusal writes one line on `err` and gives nothing.
 */
#include "cli/table_formats.h"

#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

#include "table/identifiers.h"

namespace rovenda::cli {
namespace {

using table::TableFormat;

// The format that the format option's text names, or none.
std::optional<Format> formatNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(formatNames); ++i) {
    // The index found becomes the Format, relying on formatNames being in enum order.
    if (formatNames[i] == name) return static_cast<Format>(i);
  }
  return std::nullopt;
}

// The names of every format, as a list: "text, c, ... and bin".
std::string formatList() {
  std::string list;
  for (std::size_t i = 0; i < std::size(formatNames); ++i) {
    // There is nothing before the first name, " and " before the last and ", " otherwise, so three
    // names read "a, b and c".
    list += i == 0 ? "" : i + 1 == std::size(formatNames) ? " and " : ", ";
    list += formatNames[i];
  }
  return list;
}

// An option given that the format does not apply to, or none.
const Option* unusedOption(Format format, const OptionValues& values) {
  for (const OptionValues::Given& given : values.given) {
    if (!given.option->formats.has(format)) return given.option;
  }
  return nullptr;
}

}  // namespace

std::optional<TableLayout> chooseLayout(const OptionValues& values, const table::CodeShape& shape,
                                        std::ostream& err) {
  // With no format option, the table file's own text layout is written.
  Format format = Format::Text;
  if (values.format) {
    const std::optional<Format> named = formatNamed(*values.format);
    if (!named) {
      err << nameOf(&OptionValues::format) << ": no format \"" << *values.format << "\"; there are "
          << formatList() << "\n";
      return std::nullopt;
    }
    format = *named;
  }
  if (const Option* option = unusedOption(format, values)) {
    err << option->name << " does not apply to " << nameOf(&OptionValues::format) << " "
        << formatNames[static_cast<std::size_t>(format)] << "\n";
    return std::nullopt;
  }
  TableLayout layout;
  layout.text = format == Format::Text;
  if (!layout.text) layout.table.format = tableFormatOf(format);
  // This sets layout.reader only when a reader is asked for.
  if (!fillReaderRequest(values, format, layout.reader, err)) return std::nullopt;
  // "table" is a keyword of Verilog: its module takes another name.
  if (format == Format::Verilog) layout.table.name = "table_reader";
  // A name option overrides the verilog default, and the check below applies to whichever name
  // stands.
  if (values.name) layout.table.name = *values.name;
  if (const std::string problem = nameProblemOf(format, layout.table.name); !problem.empty()) {
    err << nameOf(&OptionValues::name) << ": \"" << layout.table.name << "\" " << problem << "\n";
    return std::nullopt;
  }
  layout.table.header = values.header;
  layout.table.bits = shape.bits;
  layout.table.isSigned = shape.isSigned;
  layout.table.dec = values.dec;
  // Only unsigned codes wider than 31 bits are refused; signed codes of 32 bits pass.
  if (format == Format::Vhdl && layout.table.dec && !shape.isSigned && shape.bits > 31) {
    err << withNames(
        "{format} vhdl {dec}: unsigned codes of 32 bits are beyond VHDL's integer; leave out "
        "{dec}\n");
    return std::nullopt;
  }
  return layout;
}

}  // namespace rovenda::cli
