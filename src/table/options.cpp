/*
 * Maps the command line's formats to the toolchain's, spells each {key} of a text as its option's
 * name, and checks the option table while compiling: names start with "--" and are unique, value
 * names appear exactly on options that take values, each member has one option, a chosen mode is
 * among the option's own, and help keys name options.
 */
#include "table/options.h"

#include <algorithm>
#include <iterator>

namespace rovenda::cli {

table::TableFormat tableFormatOf(Format format) {
  switch (format) {
    case Format::C: return table::TableFormat::C;
    case Format::Mem: return table::TableFormat::Mem;
    case Format::Vhdl: return table::TableFormat::Vhdl;
    case Format::Mif: return table::TableFormat::Mif;
    case Format::Coe: return table::TableFormat::Coe;
    // Verilog writes a reader, not a table of codes, so C stands in here.
    case Format::Verilog: return table::TableFormat::C;
    default: return table::TableFormat::Bin;
  }
}
namespace {

// Each {key} spelled as its option's name.
std::string spelled(std::string_view text) {
  std::string result;
  std::size_t done = 0;
  for (KeyPlace place = nextKey(text, 0); place.open != std::string_view::npos;
       place = nextKey(text, place.end)) {
    // Copies the text up to the brace, then the name; optionOfKey is dereferenced unchecked, so
    // every key must name an option, as NamedText and helpNamesOptions require: "{bits} 16"
    // becomes "--bits 16".
    result.append(text.substr(done, place.open - done)).append(optionOfKey(place.key)->name);
    done = place.end;
  }
  return result.append(text.substr(done));
}

constexpr bool namesAreOptions() {
  for (const Option& option : optionTable) {
    // findOption returns the first entry of a name, so a later entry with the same name fails the
    // pointer comparison.
    if (!option.name.starts_with("--") || findOption(option.name) != &option) return false;
  }
  return true;
}

constexpr bool valuesAreNamed() {
  return std::all_of(std::begin(optionTable), std::end(optionTable), [](const Option& option) {
    return option.takesValue() == !option.value.empty() &&
           (option.usageValue.empty() || option.takesValue());
  });
}

constexpr bool eachSetsItsOwn() {
  for (const Option& option : optionTable) {
    // The entry matches itself, so a count above one means another option writes the same member.
    const auto same = [&](const Option& other) { return other.sets == option.sets; };
    if (std::count_if(std::begin(optionTable), std::end(optionTable), same) != 1) return false;
  }
  return true;
}

constexpr bool choosesItsOwnMode() {
  return std::all_of(std::begin(optionTable), std::end(optionTable), [](const Option& option) {
    return !option.selects || option.modes.has(*option.selects);
  });
}

constexpr bool helpNamesOptions() {
  return std::all_of(std::begin(optionTable), std::end(optionTable),
                     [](const Option& option) { return namesOptions(option.help); });
}

static_assert(namesAreOptions(), "each name starts with \"--\" and is given once");
static_assert(valuesAreNamed(), "an option takes a value exactly when its value has a name");
static_assert(eachSetsItsOwn(), "no two options set the same thing");
static_assert(choosesItsOwnMode(), "an option that chooses a mode belongs to it");
static_assert(helpNamesOptions(), "every {name} in the help lines names an option");

}  // namespace

std::string withNames(NamedText text) { return spelled(text.text()); }

std::string helpOf(const Option& option) { return spelled(option.help); }

}  // namespace rovenda::cli
