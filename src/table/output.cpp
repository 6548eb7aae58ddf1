#include "table/output.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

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

}  // namespace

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
  if (::stat(path_.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return fail(EISDIR);
    if (!S_ISREG(status.st_mode)) return openInPlace();
    if (::access(path_.c_str(), W_OK) != 0) return fail(errno);
  }
  openBeside();
}

// A fifo or a device: opened without blocking (a fifo without a reader fails
// at once), then written as usual.
void FileOutput::openInPlace() {
  descriptor_ = platform::openWithoutWaiting(path_, false);
  if (descriptor_ < 0) return fail(errno);
}

// A new file in the target's folder, with the mode the target has or a new
// file would get.
void FileOutput::openBeside() {
  const std::filesystem::path target = platform::pathOf(path_);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string hidden = "." + platform::textOf(target.filename()) + ".XXXXXX";
  std::string name = platform::textOf(folder / platform::pathOf(hidden));
  forgetUnfinished();
  descriptor_ = platform::createUniqueFile(name);
  if (descriptor_ < 0) return fail(errno);
  writing_ = name;
  rememberUnfinished(writing_);
  fail(platform::giveModeOf(descriptor_, path_));
}

void FileOutput::write(std::string_view bytes) {
  if (descriptor_ >= 0 && error_ == 0) fail(writeAll(descriptor_, bytes));
}

std::string FileOutput::finish() {
  if (descriptor_ >= 0) {
    if (::close(descriptor_) != 0) fail(errno);
    descriptor_ = -1;
  }
  if (error_ == 0 && !writing_.empty()) {
    if (const int error = platform::replaceFile(writing_, path_); error != 0) {
      fail(error);
    } else {
      writing_.clear();
      forgetUnfinished();
    }
  }
  discard();
  return error_ == 0 ? std::string() : reasonOf(error_);
}

// Keeps the first failure: later ones are its consequences.
void FileOutput::fail(int error) {
  if (error_ == 0) error_ = error;
}

void FileOutput::discard() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (writing_.empty()) return;
  ::unlink(writing_.c_str());
  writing_.clear();
  forgetUnfinished();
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

void removeUnfinishedFilesOnSignals() {
  for (const int signal : platform::endingSignals()) std::signal(signal, removeUnfinishedAndEnd);
}

}  // namespace rovenda::table
