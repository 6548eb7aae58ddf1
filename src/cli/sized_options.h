#pragma once

#include <ostream>

#include "cli/options.h"
#include "table/fields.h"

namespace rovenda::cli {

// Makes the values the 2^P codes of a P-bit input when the input bits are
// given: the count becomes 2^P. A number of bits out of range, or a count
// given that is not 2^P, is a usage error: says why on `err`, gives false.
bool fillInputBits(const OptionValues& values, table::Fields& fields, std::ostream& err);

}  // namespace rovenda::cli
