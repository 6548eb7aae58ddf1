// Windows bodies of the platform calls. <windows.h> stays in this file: its
// macros (MessageBox, min, max) would rename the program's own names.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/platform.h"

namespace rovenda::platform {
namespace {

std::wstring wide(const std::string& utf8) {
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                        length);
  return text;
}

// The C library's number for the last failure of a Windows call.
int errnoOfLastError() {
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

}  // namespace

std::filesystem::path pathOf(const std::string& text) {
  return std::u8string(text.begin(), text.end());
}

std::string textOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A closed standard handle has no descriptor to take over: the C library
// gives a new file the lowest free number, as on POSIX systems.
void occupyClosedStandardDescriptors() {
  for (const int standard : {0, 1, 2}) {
    if (::_get_osfhandle(standard) != -1) continue;
    const int descriptor = ::_open("NUL", standard == 0 ? _O_WRONLY : _O_RDONLY);
    if (descriptor >= 0 && descriptor != standard) {
      ::_dup2(descriptor, standard);
      ::_close(descriptor);
    }
  }
}

// Windows has no SIGPIPE or SIGXFSZ: such writes fail with an error already.
void reportFailedWritesInsteadOfEnding() {}

std::vector<int> endingSignals() { return {SIGINT, SIGTERM, SIGBREAK}; }

void useBinaryStandardStreams() {
  for (FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
}

// Windows' fifos have no name in the file system, so nothing waits here.
int openWithoutWaiting(const std::string& path, bool create) {
  return ::_open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT | (create ? _O_CREAT : 0),
                 _S_IREAD | _S_IWRITE);
}

int openForReading(const std::string& path) {
  return ::_wopen(wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

// mkstemp opens the file in binary.
int createUniqueFile(std::string& pattern) { return ::mkstemp(pattern.data()); }

// Windows has no files without a name; the caller names one.
int createUnnamedFile(const std::string&) {
  errno = ENOSYS;
  return -1;
}

int nameFile(int, const std::string&) { return ENOSYS; }

// A file that Windows deletes when its last handle is closed.
int createPrivateTemporaryFile() {
  std::error_code missing;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(missing);
  if (missing) {
    errno = ENOENT;
    return -1;
  }
  const std::string stem = "rovenda-" + std::to_string(::GetCurrentProcessId()) + "-";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string path = textOf(folder / (stem + std::to_string(attempt)));
    const int descriptor = ::_wopen(
        wide(path).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT | _O_TEMPORARY,
        _S_IREAD | _S_IWRITE);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

// A Windows file has no POSIX permissions, owner or set-ID bits to carry
// over; the folder's access rules apply to the new file.
int giveModeOf(int, const std::string&) { return 0; }
int giveOwnerOf(int, const std::string&) { return 0; }
int dropSetIdBits(int) { return 0; }

// Windows reserves no room ahead without changing a file's size.
int reserveSpace(int, std::uint64_t) { return 0; }

std::optional<std::uint64_t> freeSpace(const std::string& folder) {
  ULARGE_INTEGER available;
  if (!::GetDiskFreeSpaceExW(wide(folder).c_str(), &available, nullptr, nullptr)) {
    return std::nullopt;
  }
  return available.QuadPart;
}

bool isTerminal(int descriptor) { return ::_isatty(descriptor) != 0; }

// The C library's rename refuses an existing target on Windows.
int replaceFile(const std::string& from, const std::string& to) {
  return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING)
             ? 0
             : errnoOfLastError();
}

void openWithDesktop(const std::string& absolutePath) {
  ::ShellExecuteW(nullptr, L"open", wide(absolutePath).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// A new folder under the user's own temporary folder, which others may not
// enter; the first free name of a few.
std::string makePrivateFolder(const std::string& prefix) {
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  const std::string stem = prefix + std::to_string(::GetCurrentProcessId()) + "-";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::filesystem::path folder = temporary / (stem + std::to_string(attempt));
    std::error_code failure;
    if (std::filesystem::create_directory(folder, failure)) return textOf(folder);
  }
  errno = EEXIST;
  return {};
}

void adviseLargePages(void*, std::size_t) {}

}  // namespace rovenda::platform
