#pragma once

#include <ostream>

namespace rovenda::cli {

// The usage text of rovenda-table, every mode included.
void printUsage(std::ostream& out);

}  // namespace rovenda::cli
