#pragma once

#include <ostream>

#include "table/fields.h"
#include "table/options.h"

namespace rovenda::cli {

// Fills the fields' code rules from the options of bits, rounding, overflow
// and fraction bits given, with the Word switch meaning 16 bits. A value out
// of its range, an unknown name, or the Word switch with other bits is a
// usage error: says why on `err` in one line, gives false.
bool fillCodeRules(const OptionValues& values, table::Fields& fields, std::ostream& err);

}  // namespace rovenda::cli
