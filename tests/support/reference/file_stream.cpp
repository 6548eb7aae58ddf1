#include "support/reference/file_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/platform.h"
#include "table/output.h"

namespace rovenda {
namespace {

using table::writeAll;

constexpr std::size_t FlushSize = 64 * 1024;

// Cuts a regular file where the last write ended; a device or a pipe has no
// end to cut. 0, or the system's error number.
int cutAtPosition(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return errno;
  if (!S_ISREG(status.st_mode)) return 0;
  const off_t end = ::lseek(descriptor, 0, SEEK_CUR);
  if (end < 0 || ::ftruncate(descriptor, end) != 0) return errno;
  return 0;
}

}  // namespace

FileStream::~FileStream() { (void)finish(); }

void FileStream::input(int point, const Value&) {
  switch (point) {
    case OpenPoint: open(); break;
    case ClosePoint: close(); break;
    default: break;
  }
}

void FileStream::open() {
  close();
  active_ = true;
  // A named pipe without a reader fails at once instead of blocking.
  descriptor_ = platform::openWithoutWaiting(path_, true);
  if (descriptor_ < 0) fail(errno);
}

void FileStream::close() {
  if (!active_) return;
  const int error = finish();
  if (error == 0) {
    onWritten.fire(Value{});
  } else {
    onFailed.fire(Value::ofString(std::generic_category().message(error)));
  }
}

int FileStream::finish() {
  if (isOpen()) {
    flush();
    if (written_ && error_ == 0) fail(cutAtPosition(descriptor_));
    if (::close(descriptor_) != 0) fail(errno);
  }
  const int error = error_;
  descriptor_ = -1;
  active_ = false;
  written_ = false;
  error_ = 0;
  return error;
}

void FileStream::writeLine(std::string_view text) {
  if (!isOpen() || error_ != 0) return;
  pending_.append(text).append("\r\n");
  written_ = true;
  if (pending_.size() >= FlushSize) flush();
}

void FileStream::flush() {
  if (error_ == 0) fail(writeAll(descriptor_, pending_));
  pending_.clear();
}

// Keeps the first failure: later ones are its consequences.
void FileStream::fail(int error) {
  if (error_ == 0) error_ = error;
}

}  // namespace rovenda
