#pragma once

// What some tests do with the system that only POSIX systems offer (fifos,
// device nodes, a child process as another user) and the one call that is
// spelled differently on Windows. system_calls_posix.cpp and
// system_calls_windows.cpp hold one body each; the build picks one. A test
// skips by name, saying why, where its system cannot do what it needs.

#include <functional>
#include <optional>
#include <string>

namespace rovenda::test {

// Whether the system has fifos and devices in its file system, /dev/full,
// symbolic links that anyone may make, and fork: false on Windows, where the
// tests that need them skip.
bool isPosix();

// Makes a fifo at `path`: whether it did.
bool makeFifo(const std::string& path);

// Makes a character device at `path` that reads and writes like /dev/null
// (only root may): whether it did.
bool makeNullDevice(const std::string& path);

// Whether the tests run as root, who may write any file.
bool isSuperuser();

// Runs `check` as an ordinary user (nobody when this process is root, with
// no groups), in a child process on POSIX systems, and in this process on
// Windows, where the tests run as no one who may write any file: whether it
// passed. What it reaches must be open to others.
bool passesUnprivileged(const std::function<bool()>& check);

// Sets the environment variable, or removes it given nothing.
void setEnvironment(const std::string& name, const std::optional<std::string>& value);

}  // namespace rovenda::test
