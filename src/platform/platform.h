#pragma once

// The few calls that differ between POSIX systems and Windows, each behind a
// plain function; posix.cpp and windows.cpp hold one body each and the build
// compiles the one for its system. Paths are UTF-8. Failures are the C
// library's error numbers (errno values), as the rest of the program reports
// them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rovenda::platform {

// The path a UTF-8 text names, and the text of a path: the C++ library's
// own conversions of char paths are no UTF-8 on Windows.
std::filesystem::path pathOf(const std::string& text);
std::string textOf(const std::filesystem::path& path);

// Opens each of the standard descriptors 0, 1 and 2 that is closed on
// /dev/null, the wrong way round (0 for writing, 1 and 2 for reading), so
// that no file the program opens later takes its number and a write to a
// closed standard stream still fails as it did. Once, first thing.
void occupyClosedStandardDescriptors();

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

// Opens a file for reading, in binary: the descriptor, or -1 with errno set.
int openForReading(const std::string& path);

// Creates a new file for writing from `pattern`, whose last six characters
// are "XXXXXX" and become the name's unique part. The descriptor, or -1
// with errno set.
int createUniqueFile(std::string& pattern);

// Creates a file without a name in `folder`, for reading and writing, that
// the system removes when it is closed unless nameFile() gives it one: no
// signal, KILL included, can leave it behind. -1 with errno set where the
// folder or the system has no such files.
int createUnnamedFile(const std::string& folder);

// Gives a file made by createUnnamedFile() the new name `path`: 0, or an
// error number (EEXIST when the name is taken).
int nameFile(int descriptor, const std::string& path);

// A file for reading and writing that only this process can reach and that
// goes away when it is closed, in the temporary folder: the descriptor, or
// -1 with errno set.
int createPrivateTemporaryFile();

// Gives a new file the permissions `target` has, set-user-ID and
// set-group-ID bits left out, or the ones a new file would get where there
// is no target: 0, or an error number.
int giveModeOf(int descriptor, const std::string& target);

// Gives a new file the owner and group of `target`, where they differ from
// its own: 0, or an error number (EPERM when the user may not).
int giveOwnerOf(int descriptor, const std::string& target);

// Takes the set-user-ID and set-group-ID bits off a file that is being
// rewritten in place: 0, or an error number.
int dropSetIdBits(int descriptor);

// Reserves room for `bytes` bytes from the start of a file without changing
// its size, so that writing them then cannot run out of space: 0, or an
// error number (ENOSPC); 0 where the file system cannot reserve.
int reserveSpace(int descriptor, std::uint64_t bytes);

// The bytes this user may still write in the file system that holds
// `folder`, if the system says.
std::optional<std::uint64_t> freeSpace(const std::string& folder);

// Whether the descriptor is a terminal.
bool isTerminal(int descriptor);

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
