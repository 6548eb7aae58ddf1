#include "elements/file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace rovenda {
namespace {

constexpr std::size_t FlushSize = 64 * 1024;

// Writes all of `bytes` at the current position; false when the system fails.
bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// Opens `path` for writing at its start, creating it if missing. A named
// pipe without a reader fails at once instead of blocking the program.
int openForWriting(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) return -1;
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  return descriptor;
}

}  // namespace

FileStream::~FileStream() { close(); }

void FileStream::input(int point, const Value&) {
  switch (point) {
    case OpenPoint: open(); break;
    case ClosePoint: close(); break;
    default: break;
  }
}

void FileStream::open() {
  close();
  descriptor_ = openForWriting(path_);
}

void FileStream::close() {
  if (!isOpen()) return;
  flush();
  if (written_) {
    const off_t end = ::lseek(descriptor_, 0, SEEK_CUR);
    if (end >= 0) (void)::ftruncate(descriptor_, end);
  }
  ::close(descriptor_);
  descriptor_ = -1;
  written_ = false;
}

void FileStream::writeLine(std::string_view text) {
  if (!isOpen()) return;
  pending_.append(text).append("\r\n");
  written_ = true;
  if (pending_.size() >= FlushSize) flush();
}

void FileStream::flush() {
  // A failed write loses its bytes, as an unbuffered write would.
  (void)writeAll(descriptor_, pending_);
  pending_.clear();
}

}  // namespace rovenda
