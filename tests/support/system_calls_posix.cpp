/*
 * Carries out the test helpers with POSIX calls: fifos and device nodes through mkfifo and mknod,
 * root found by the effective user id, and environment changes through setenv and unsetenv.
 * passesUnprivileged forks, drops root in the child before running the check, and reads the
 * verdict from the child's exit status.
 */
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/system_calls.h"

namespace rovenda::test {

bool isPosix() { return true; }

bool makeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

bool makeNullDevice(const std::string& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool isSuperuser() { return ::geteuid() == 0; }

bool passesUnprivileged(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  // The child leaves through _exit, so the parent's atexit handlers and stdio buffers are not run
  // or flushed twice.
  if (child == 0) {
    constexpr uid_t nobody = 65534;
    // Groups are cleared and the gid set before setuid, since once the uid is nobody neither can
    // be changed; any failure exits with 2, so the check never runs as root.
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
      ::_exit(2);
    }
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  // A failed fork gives a negative pid and returns false without waiting; a child killed by a
  // signal is not WIFEXITED, so it fails too.
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
  value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
}

}  // namespace rovenda::test
