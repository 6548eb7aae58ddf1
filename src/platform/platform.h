#pragma once

// The few calls that differ between POSIX systems and Windows, each behind a
// plain function; posix.cpp and windows.cpp hold one body each and the build
// compiles the one for its system. Paths are UTF-8. Failures are the C
// library's error numbers (errno values), as the rest of the program reports
// them.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace rovenda::platform {

// The path a UTF-8 text names, and the text of a path: the C++ library's
// own conversions of char paths are no UTF-8 on Windows.
std::filesystem::path pathOf(const std::string& text);
std::string textOf(const std::filesystem::path& path);

// Writes that fail (a reader gone from a pipe, a file-size limit) return an
// error to be reported instead of ending the process. Once at the start.
void reportFailedWritesInsteadOfEnding();

// The signals a user or a session ends a program with.
std::vector<int> endingSignals();

// Standard input and output carry bytes unchanged: no CR LF translation.
void useBinaryStandardStreams();

// Opens an existing file, fifo or device for writing at its start, in binary;
// `create` makes a missing file. A fifo without a reader fails at once
// instead of blocking. The descriptor, or -1 with errno set.
int openWithoutWaiting(const std::string& path, bool create);

// Creates a new file for writing from `pattern`, whose last six characters
// are "XXXXXX" and become the name's unique part. The descriptor, or -1
// with errno set.
int createUniqueFile(std::string& pattern);

// Gives a new file the permissions `target` has, or the ones a new file
// would get where there is no target: 0, or an error number.
int giveModeOf(int descriptor, const std::string& target);

// Puts the file `from` in place of `to`, replacing it: 0, or an error number.
int replaceFile(const std::string& from, const std::string& to);

// Asks the desktop to open a file with its program; the outcome is not
// looked at. The path goes over as one argument, never through a shell.
void openWithDesktop(const std::string& absolutePath);

// Asks the system to back the whole 2 MiB pages within [data, data + bytes)
// by large pages when they are first touched: a long table's spectrum then
// costs a few page faults instead of one for every 4 KiB. Only advice,
// ignored where the system has none.
void adviseLargePages(void* data, std::size_t bytes);

// Makes a new folder in the temporary folder that only this user may use,
// its name starting with `prefix`: its path, or "" with errno set.
std::string makePrivateFolder(const std::string& prefix);

}  // namespace rovenda::platform
