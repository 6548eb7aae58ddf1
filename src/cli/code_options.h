#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "table/fields.h"
#include "table/options.h"

namespace rovenda::cli {

// A plain decimal number from `lowest` to `highest`, leading zeros allowed,
// or none.
std::optional<int> wholeNumber(const std::string& text, int lowest, int highest);

// Sets `number` from the option's text when it was given: a usage error
// (said on `err`, false) unless it is such a number.
bool fillNumber(std::optional<std::string> OptionValues::*option, const OptionValues& values,
                int lowest, int highest, int& number, std::ostream& err);

// Fills the fields' code rules from the options of bits, rounding, overflow
// and fraction bits given, with the Word switch meaning 16 bits. A value out
// of its range, an unknown name, or the Word switch with other bits is a
// usage error: says why on `err` in one line, gives false.
bool fillCodeRules(const OptionValues& values, table::Fields& fields, std::ostream& err);

}  // namespace rovenda::cli
