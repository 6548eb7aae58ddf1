#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>

#include "platform/platform.h"

extern char** environ;

namespace rovenda::platform {

std::filesystem::path pathOf(const std::string& text) { return text; }

std::string textOf(const std::filesystem::path& path) { return path.string(); }

void reportFailedWritesInsteadOfEnding() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<int> endingSignals() { return {SIGINT, SIGTERM, SIGHUP}; }

void useBinaryStandardStreams() {}

int openWithoutWaiting(const std::string& path, bool create) {
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
  if (descriptor < 0) return -1;
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  return descriptor;
}

int createUniqueFile(std::string& pattern) { return ::mkostemp(pattern.data(), O_CLOEXEC); }

int giveModeOf(int descriptor, const std::string& target) {
  struct stat status {};
  mode_t mode = 0;
  if (::stat(target.c_str(), &status) == 0) {
    mode = status.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  return ::fchmod(descriptor, mode) == 0 ? 0 : errno;
}

int replaceFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void openWithDesktop(const std::string& absolutePath) {
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(absolutePath.c_str()), nullptr};
  // The opener gets the usual SIGPIPE, which this program ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid;
  if (posix_spawnp(&pid, "xdg-open", nullptr, &attributes, argv, environ) == 0) {
    waitpid(pid, nullptr, 0);
  }
  posix_spawnattr_destroy(&attributes);
}

std::string makePrivateFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void adviseLargePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLargePage = std::uintptr_t{1} << 21;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kLargePage - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

}  // namespace rovenda::platform
