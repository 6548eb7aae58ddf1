/*
 * Turns the dialog's formats into filters and picks the format a file name's suffix asks for; both
 * walk a format's blank-separated suffixes through forEachSuffix.
 */
#include "window/save_formats.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace rovenda::window {
namespace {

// Calls `each` with every suffix of the format, in its order.
template <typename Each>
void forEachSuffix(const SaveFormat& format, Each each) {
  std::string_view rest = format.suffixes;
  while (!rest.empty()) {
    // find gives npos on the last suffix, so min makes the end the rest's size; remove_prefix then
    // drops the suffix and its blank, or empties the rest.
    const std::size_t end = std::min(rest.find(' '), rest.size());
    each(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
}

bool endsWithCaseless(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

const SaveFormat& saveFormatOf(cli::Format format) {
  return *std::find_if(std::begin(saveFormats), std::end(saveFormats),
                       [format](const SaveFormat& entry) { return entry.format == format; });
}

std::string filterOf(const SaveFormat& format) {
  std::string filter = std::string(format.label) + " (";
  forEachSuffix(format, [&filter](std::string_view suffix) {
    // Every suffix after the first is set off by a blank: ".vhd .vhdl" gives "VHDL (*.vhd
    // *.vhdl)".
    if (filter.back() != '(') filter += ' ';
    filter.append("*").append(suffix);
  });
  return filter + ")";
}

SaveKind saveKindOf(std::string_view path, cli::Format chosen) {
  std::optional<SaveKind> named;
  for (const SaveFormat& format : saveFormats) {
    forEachSuffix(format, [&](std::string_view suffix) {
      // The first match, in list order and then suffix order, wins. The header test compares the
      // listed suffix, not the path, so "TABLE.H" gives C as a header.
      if (!named && endsWithCaseless(path, suffix)) named = SaveKind{format.format, suffix == ".h"};
    });
  }
  // With no suffix matched, the chosen format is used and header stays false.
  return named.value_or(SaveKind{chosen});
}

}  // namespace rovenda::window
