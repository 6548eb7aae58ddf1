#pragma once

#include <map>
#include <ostream>
#include <string>

#include "table/fields.h"

namespace rovenda::cli {

// Fills the fields' code rules from the options --bits, --round, --overflow
// and --frac (`texts` maps each option given with a text to it), with --word
// meaning 16 bits. A value out of its range, an unknown name, or --word with
// other bits is a usage error: says why on `err` in one line, gives false.
bool fillCodeRules(const std::map<std::string, std::string>& texts, bool word,
                   table::Fields& fields, std::ostream& err);

}  // namespace rovenda::cli
