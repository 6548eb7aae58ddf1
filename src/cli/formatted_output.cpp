#include "cli/formatted_output.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace rovenda::cli {

int writeFormattedTable(const std::vector<std::uint16_t>& codes, const TableLayout& layout,
                        const std::string& path, std::ostream& out, std::ostream& err) {
  if (codes.empty()) {
    err << "the run made no values: there is no table to write\n";
    return 1;
  }
  const std::string bytes = formatTable(codes, layout);
  if (path == "-") {
    out << bytes;
    return 0;
  }
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  int reason = errno;
  if (file.is_open()) {
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (file) return 0;
    reason = errno;
    // A part of the table is worse than none; a device or a pipe stays.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
  }
  err << "cannot write " << path;
  if (reason != 0) err << ": " << std::strerror(reason);
  err << "\n";
  return 1;
}

}  // namespace rovenda::cli
