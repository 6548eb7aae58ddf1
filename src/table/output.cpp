#include "table/output.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <system_error>
#include <vector>

#include "platform/platform.h"

namespace rovenda::table {
namespace {

// The file being written beside its target, for the signal handler; empty
// when there is none. Only one table is written at a time.
char unfinished[PATH_MAX + 1];

void rememberUnfinished(const std::string& path) {
  if (path.size() > PATH_MAX) return;
  std::memcpy(unfinished, path.c_str(), path.size() + 1);
}

void forgetUnfinished() { unfinished[0] = '\0'; }

extern "C" void removeUnfinishedAndEnd(int signal) {
  if (unfinished[0] != '\0') ::unlink(unfinished);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

std::string reasonOf(int error) { return std::generic_category().message(error); }

// The file a path finally names, following symbolic links (a link to a
// missing file names that file); the path itself when it is no link.
std::string finalTarget(const std::string& path, int& error) {
  namespace fs = std::filesystem;
  fs::path at = platform::pathOf(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code failure;
    if (!fs::is_symlink(fs::symlink_status(at, failure))) return platform::textOf(at);
    const fs::path to = fs::read_symlink(at, failure);
    if (failure) break;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  error = ELOOP;
  return path;
}

// Whether a file could not be made for want of permission, as opposed to
// the system having no such files.
bool isRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Copies `bytes` bytes from the start of one file to the start of another.
int copyAll(int from, int to, std::uint64_t bytes) {
  if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) return errno;
  std::vector<char> block(1 << 20);
  while (bytes > 0) {
    const ssize_t count = ::read(from, block.data(), std::min<std::uint64_t>(block.size(), bytes));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return count < 0 ? errno : EIO;
    if (const int error =
            writeAll(to, std::string_view(block.data(), static_cast<std::size_t>(count)))) {
      return error;
    }
    bytes -= static_cast<std::uint64_t>(count);
  }
  return 0;
}

}  // namespace

std::string folderOf(const std::string& path) {
  const std::filesystem::path target = platform::pathOf(path);
  return target.has_parent_path() ? platform::textOf(target.parent_path()) : ".";
}

int writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

FileOutput::FileOutput(std::string path) : path_(std::move(path)) { open(); }

FileOutput::~FileOutput() { discard(); }

void FileOutput::open() {
  path_ = finalTarget(path_, error_);
  if (error_ != 0) return;
  struct stat status {};
  const bool exists = ::stat(path_.c_str(), &status) == 0;
  if (exists) {
    if (S_ISDIR(status.st_mode)) return fail(EISDIR);
    if (!S_ISREG(status.st_mode)) return openInPlace();
    if (::access(path_.c_str(), W_OK) != 0) return fail(errno);
    if (status.st_nlink > 1) way_ = Way::CopyInPlace;
  }
  openBeside(exists);
}

// A fifo or a device: opened without blocking (a fifo without a reader fails
// at once), then written as usual.
void FileOutput::openInPlace() {
  way_ = Way::Device;
  descriptor_ = platform::openWithoutWaiting(path_, false);
  if (descriptor_ < 0) return fail(errno);
}

// The new file: one without a name in the target's folder, else a hidden
// named one there, else, for a target in a folder the user may not write,
// a private temporary file to copy from. It gets the target's mode and, to
// be renamed over it, its owner.
void FileOutput::openBeside(bool targetExists) {
  const std::string folder = folderOf(path_);
  descriptor_ = platform::createUnnamedFile(folder);
  if (descriptor_ < 0 && !isRefusal(errno)) openNamedBeside(folder);
  if (descriptor_ < 0 && isRefusal(errno) && targetExists) {
    way_ = Way::CopyInPlace;
    descriptor_ = platform::createPrivateTemporaryFile();
  }
  if (descriptor_ < 0) return fail(errno);
  if (way_ == Way::Replace && targetExists && platform::giveOwnerOf(descriptor_, path_) != 0) {
    way_ = Way::CopyInPlace;
  }
  if (way_ == Way::Replace) fail(platform::giveModeOf(descriptor_, path_));
}

// A hidden file beside the target, ".NAME.XXXXXX", which the ending signals
// remove.
void FileOutput::openNamedBeside(const std::string& folder) {
  const std::filesystem::path target = platform::pathOf(path_);
  const std::string hidden = "." + platform::textOf(target.filename()) + ".XXXXXX";
  std::string name = platform::textOf(platform::pathOf(folder) / platform::pathOf(hidden));
  forgetUnfinished();
  descriptor_ = platform::createUniqueFile(name);
  if (descriptor_ < 0) return;
  named_ = name;
  rememberUnfinished(named_);
}

void FileOutput::write(std::string_view bytes) {
  if (descriptor_ < 0 || error_ != 0) return;
  fail(writeAll(descriptor_, bytes));
  size_ += bytes.size();
}

std::string FileOutput::finish() {
  if (descriptor_ >= 0 && error_ == 0) {
    if (way_ == Way::Replace) putInPlace();
    if (way_ == Way::CopyInPlace && error_ == 0) copyInPlace();
    if (descriptor_ >= 0 && ::close(descriptor_) != 0) fail(errno);
    descriptor_ = -1;
  }
  discard();
  if (error_ == 0) return {};
  return partial_ ? reasonOf(error_) + "; the file may now hold part of the table"
                  : reasonOf(error_);
}

// Renames the new file over the target, naming it first if it has no name,
// and closed first, as Windows renames no open file. Where the rename is
// refused for what the target is (a mount point) or where it is, the bytes
// are copied in place instead.
void FileOutput::putInPlace() {
  if (named_.empty()) nameUnnamed();
  if (named_.empty()) {
    way_ = Way::CopyInPlace;
    return;
  }
  const int closed = ::close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) return fail(errno);
  const int error = platform::replaceFile(named_, path_);
  if (error == 0) {
    named_.clear();
    forgetUnfinished();
  } else if (error == EBUSY || error == EXDEV) {
    way_ = Way::CopyInPlace;
    descriptor_ = platform::openForReading(named_);
    if (descriptor_ < 0) fail(errno);
  } else {
    fail(error);
  }
}

// Links the unnamed new file under a free hidden name beside the target;
// leaves named_ empty when the system cannot.
void FileOutput::nameUnnamed() {
  const std::filesystem::path target = platform::pathOf(path_);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
    const std::string hidden = "." + platform::textOf(target.filename()) + suffix;
    const std::string name =
        platform::textOf(platform::pathOf(folderOf(path_)) / platform::pathOf(hidden));
    rememberUnfinished(name);
    const int error = platform::nameFile(descriptor_, name);
    if (error == 0) {
      named_ = name;
      return;
    }
    forgetUnfinished();
    if (error != EEXIST) return;
  }
}

// Copies the whole new file into the target from its start, its room
// reserved first, and cuts the target to the new length.
void FileOutput::copyInPlace() {
  const int target = platform::openWithoutWaiting(path_, true);
  if (target < 0) return fail(errno);
  int error = platform::reserveSpace(target, size_);
  if (error == 0) {
    partial_ = true;
    error = platform::dropSetIdBits(target);
    if (error == 0) error = copyAll(descriptor_, target, size_);
    if (error == 0 && ::ftruncate(target, static_cast<off_t>(size_)) != 0) error = errno;
  }
  if (::close(target) != 0 && error == 0) error = errno;
  fail(error);
  if (error == 0) partial_ = false;
}

// Keeps the first failure: later ones are its consequences.
void FileOutput::fail(int error) {
  if (error_ == 0) error_ = error;
}

void FileOutput::discard() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (named_.empty()) return;
  ::unlink(named_.c_str());
  named_.clear();
  forgetUnfinished();
}

std::optional<std::uint64_t> freeSpaceFor(const std::string& path) {
  int error = 0;
  const std::string target = finalTarget(path, error);
  struct stat status {};
  if (error != 0 || (::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode))) {
    return std::nullopt;
  }
  return platform::freeSpace(folderOf(target));
}

void StreamOutput::write(std::string_view bytes) {
  if (!reason_.empty()) return;
  errno = 0;
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  note();
}

std::string StreamOutput::finish() {
  if (reason_.empty()) {
    errno = 0;
    out_.flush();
    note();
  }
  return reason_;
}

// Right after a write, so that errno still tells its failure.
void StreamOutput::note() {
  if (out_ || !reason_.empty()) return;
  reason_ = errno != 0 ? reasonOf(errno) : "the stream refused it";
}

std::optional<std::string> fileBytes(const std::string& path) {
  const std::filesystem::path file = platform::pathOf(path);
  std::error_code failure;
  if (!std::filesystem::is_regular_file(file, failure)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, failure);
  std::ifstream in(file, std::ios::binary);
  if (failure || !in) return std::nullopt;
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // A file that grows while it is read is not what its size said.
  if (static_cast<std::uintmax_t>(in.gcount()) != size || in.peek() != EOF) return std::nullopt;
  return bytes;
}

void removeUnfinishedFilesOnSignals() {
  for (const int signal : platform::endingSignals()) std::signal(signal, removeUnfinishedAndEnd);
}

}  // namespace rovenda::table
