#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/table_formats.h"

namespace rovenda::cli {

// Writes a finished run's codes in the layout's format (not Text) to the
// file at `path`, or to `out` when the path is "-". Returns the exit status:
// 0 written; 1, with the reason on `err` and no file left at `path`, when
// the run made no values or the file cannot be written.
int writeFormattedTable(const std::vector<std::uint16_t>& codes, const TableLayout& layout,
                        const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace rovenda::cli
