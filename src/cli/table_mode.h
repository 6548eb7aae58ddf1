#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/reader_output.h"

namespace rovenda::cli {

// The table mode of rovenda-table: the window's run (src/table) over the
// fields the options fill, writing the table file or the chosen format.
// Returns the exit code: 0 done, 1 a formula failure or a
// table that could not be written (also to `out`), 2 usage.
int runTableMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A table made in memory from the options of a table-mode command line, for
// a caller that puts it in place itself: its bytes, whether they are lines
// of text, and the exit code (2 the options, said in one line on `err`; 1 a
// formula failure or no values, said as the table mode says them). The
// output given is only named in the recipe; the options that write
// elsewhere (the trace, the report, the desktop's opener) are the caller's
// to leave out.
struct TableBytes {
  int code = 0;
  std::string bytes;  // when the code is 0
  bool lines = true;  // false for raw bytes (bin)
};
TableBytes makeTableBytes(const std::vector<std::string>& args, std::ostream& err);

// A size as messages say it: "512 bytes", "3.4 MiB", "10.2 GiB".
std::string sizeText(std::uint64_t bytes);

// The check mode: makes the table of the recipe that FILE, the one file
// the options name, starts with again.
// Returns 0 when FILE is byte for byte that table, 1 when not (the first
// differing line said on `err`) or the recipe's run fails, 2 when FILE has no
// recipe or cannot be read, or with other options.
int runCheckMode(const std::vector<std::string>& args, std::ostream& err);

// The reader that table-mode options make, as their file holds it: its
// sampled table and design, or why there is none (bad options, a formula
// failure, a fold that does not hold, no design within the bound, or
// options that make no reader).
ReaderOutcome readerOfOptions(const std::vector<std::string>& args);

}  // namespace rovenda::cli
