#include "support/reference/file_remover.h"

#include <filesystem>
#include <system_error>

namespace rovenda {

void FileRemover::input(int point, const Value&) {
  if (point == 0) remove();
}

void FileRemover::remove() const {
  namespace fs = std::filesystem;
  std::error_code error;
  // A link is removed itself, never what it points to.
  const fs::file_status status = fs::symlink_status(path_, error);
  if (error || !(fs::is_regular_file(status) || fs::is_symlink(status))) return;
  fs::remove(path_, error);
}

}  // namespace rovenda
