/*
 * POSIX bodies of the platform calls: descriptor and signal setup at start, opening and creating
 * files with close-on-exec, carrying a target file's mode and owner over to a new file, reserving
 * and measuring disk space, opening a path with the desktop and advising large pages. The file
 * calls report failure either as -1 with errno set or as an errno value returned directly. A file
 * from createUnnamedFile has no name, and only nameFile can give it one.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>

#include "platform/platform.h"

// The spawned desktop opener inherits this process's environment through this array.
extern char** environ;

namespace rovenda::platform {

std::filesystem::path pathOf(const std::string& text) { return text; }

std::string textOf(const std::filesystem::path& path) { return path.string(); }

void occupyClosedStandardDescriptors() {
  for (const int standard : {0, 1, 2}) {
    // F_GETFD fails with EBADF only for a closed descriptor; an open descriptor, or any other
    // failure, is left alone.
    if (::fcntl(standard, F_GETFD) >= 0 || errno != EBADF) continue;
    // The opposite direction makes a read of 0 or a write to 1 or 2 fail with an error instead of
    // reading nothing or discarding output.
    const int descriptor = ::open("/dev/null", standard == 0 ? O_WRONLY : O_RDONLY);
    // Filling 0, 1, 2 in order usually makes open return the closed number itself; dup2 handles
    // the case where it lands elsewhere.
    if (descriptor >= 0 && descriptor != standard) {
      ::dup2(descriptor, standard);
      ::close(descriptor);
    }
  }
}

void reportFailedWritesInsteadOfEnding() {
  // Ignored, a write to a closed pipe fails with EPIPE and a write past the file size limit fails
  // with EFBIG, instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

// Signals whose default action ends the process.
std::vector<int> endingSignals() {
  return {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF};
}

// POSIX streams make no text and binary distinction.
void useBinaryStandardStreams() {}

int openWithoutWaiting(const std::string& path, bool create) {
  // O_NONBLOCK makes opening a fifo that has no reader fail at once instead of waiting; the 0666
  // mode is reduced by the umask.
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
  if (descriptor < 0) return -1;
  const int flags = ::fcntl(descriptor, F_GETFL);
  // Later writes block normally again; if F_GETFL fails, the descriptor stays non-blocking.
  if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  return descriptor;
}

int openForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

// The pattern must end in XXXXXX; mkostemp rewrites those characters in place, so the caller sees
// the chosen name.
int createUniqueFile(std::string& pattern) { return ::mkostemp(pattern.data(), O_CLOEXEC); }

int createUnnamedFile(const std::string& folder) {
#ifdef O_TMPFILE
  return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
  (void)folder;
  // Callers can treat EOPNOTSUPP as the cue to fall back to a named file.
  errno = EOPNOTSUPP;
  return -1;
#endif
}

int nameFile(int descriptor, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
  // AT_SYMLINK_FOLLOW resolves the /proc link to the open file itself; this needs /proc mounted
  // and fails if the path already exists.
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                          : errno;
}

int createPrivateTemporaryFile() {
  std::error_code missing;
  const std::string folder = std::filesystem::temp_directory_path(missing).string();
  if (missing) {
    errno = missing.value();
    return -1;
  }
  const int unnamed = createUnnamedFile(folder);
  // Failing that, a named file is unlinked at once, so it disappears when its last descriptor
  // closes.
  if (unnamed >= 0) return unnamed;
  std::string pattern = folder + "/rovenda-XXXXXX";
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor >= 0) ::unlink(pattern.c_str());
  return descriptor;
}

int giveModeOf(int descriptor, const std::string& target) {
  struct stat status {};
  mode_t mode = 0;
  if (::stat(target.c_str(), &status) == 0) {
    // The mask 01777 keeps the permission and sticky bits and drops set-user-ID and set-group-ID,
    // e.g. 06755 becomes 0755.
    mode = status.st_mode & 01777;
  } else {
    // The umask can only be read by setting it, so it is restored at once; umask 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  return ::fchmod(descriptor, mode) == 0 ? 0 : errno;
}

int giveOwnerOf(int descriptor, const std::string& target) {
  struct stat wanted {
  }, own{};
  if (::stat(target.c_str(), &wanted) != 0 || ::fstat(descriptor, &own) != 0) return errno;
  // Skipping a matching owner avoids a fchown that may need privilege.
  if (wanted.st_uid == own.st_uid && wanted.st_gid == own.st_gid) return 0;
  return ::fchown(descriptor, wanted.st_uid, wanted.st_gid) == 0 ? 0 : errno;
}

int dropSetIdBits(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return errno;
  if ((status.st_mode & (S_ISUID | S_ISGID)) == 0) return 0;
  // E.g. 04755 becomes 0755.
  return ::fchmod(descriptor, status.st_mode & 01777) == 0 ? 0 : errno;
}

int reserveSpace(int descriptor, std::uint64_t bytes) {
#ifdef FALLOC_FL_KEEP_SIZE
  // fallocate rejects a zero length.
  if (bytes == 0) return 0;
  if (::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) == 0) return 0;
  // Filesystems without fallocate count as success, since reserving ahead is only an aid.
  return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
#else
  (void)descriptor;
  (void)bytes;
  return 0;
#endif
}

std::optional<std::uint64_t> freeSpace(const std::string& folder) {
  struct statvfs status {};
  if (::statvfs(folder.c_str(), &status) != 0) return std::nullopt;
  // Root may use the reserved blocks; e.g. 1000 free blocks of fragment size 4096 give 4096000
  // bytes.
  const std::uint64_t blocks = ::geteuid() == 0 ? status.f_bfree : status.f_bavail;
  return blocks * status.f_frsize;
}

bool isTerminal(int descriptor) { return ::isatty(descriptor) == 1; }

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
  // An ignored signal stays ignored across exec, so the child gets the default action back.
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid;
  if (posix_spawnp(&pid, "xdg-open", nullptr, &attributes, argv, environ) == 0) {
    // The call blocks until the opener exits; a failed spawn is not reported.
    waitpid(pid, nullptr, 0);
  }
  posix_spawnattr_destroy(&attributes);
}

std::string makePrivateFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp makes the folder with mode 0700; failure gives an empty string, while a missing
  // temporary folder throws from temp_directory_path.
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void adviseLargePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLargePage = std::uintptr_t{1} << 21;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // Start rounds up and end rounds down to 2 MiB, so only whole large pages are advised: start
  // 0x1FF000 with 0x400000 bytes advises 0x200000 bytes at 0x200000.
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kLargePage - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

}  // namespace rovenda::platform
