#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace rovenda::table {

// Where a table's bytes go.
class Output {
 public:
  virtual ~Output() = default;
  virtual void write(std::string_view bytes) = 0;
  // Ends the output: "" when every byte arrived, else the system's reason
  // for the first failure. Nothing is written after it.
  virtual std::string finish() = 0;
  // Whether no reader sees a byte before finish(): a table that fails on the
  // way may then be written as it is made.
  virtual bool keepsBytesUntilFinished() const { return false; }
};

// A file written whole or not at all. The bytes go to a new file in the
// target's own folder, one without a name where the system has them, which
// takes the target's place only when finish() finds every byte written; a
// failure, or an output dropped unfinished, leaves the target as it was and
// nothing beside it. The new file gets the target's mode, owner and group,
// never a set-user-ID or set-group-ID bit.
//
// Where a rename would lose something (the target has other hard links, its
// owner cannot be given to the new file, it is a mount point, or its folder
// may not be written), the whole table is made first, beside the target or
// in a private temporary file, and then copied into the target in place,
// its room reserved first: every link and the owner see the new table. A
// failure before the copy leaves the old file byte for byte; one during it
// says that the file may be partial.
//
// A symbolic link is written through to the file it names. A target that
// exists and is no regular file (a fifo, a device) is written in place as it
// is opened, a fifo without waiting for a reader; a folder is refused. A
// file the user may not write is refused too, never replaced.
class FileOutput : public Output {
 public:
  explicit FileOutput(std::string path);
  ~FileOutput() override;
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  void write(std::string_view bytes) override;
  std::string finish() override;
  // Not so for a fifo or a device, which are written in place.
  bool keepsBytesUntilFinished() const override { return way_ != Way::Device; }

 private:
  enum class Way { Replace, CopyInPlace, Device };

  void open();
  void openInPlace();
  void openBeside(bool targetExists);
  void openNamedBeside(const std::string& folder);
  void fail(int error);
  void discard();
  void putInPlace();
  void nameUnnamed();
  void copyInPlace();

  std::string path_;   // the file that is to hold the bytes in the end
  std::string named_;  // the name of the new file beside it, once it has one
  Way way_ = Way::Replace;
  int descriptor_ = -1;
  std::uint64_t size_ = 0;  // bytes written
  int error_ = 0;           // the first failure
  bool partial_ = false;    // the failure came while the target was being rewritten
};

// The bytes of the regular file `path` names (through links); none when it
// names no such file or it cannot be read. A table that would not change
// its file need not be written, and the file's time stays.
std::optional<std::string> fileBytes(const std::string& path);

// The folder that holds the file `path` names: "." for a bare name.
std::string folderOf(const std::string& path);

// The bytes that the file system holding `path`'s file may still take, when
// that is a regular file or none yet and the system says.
std::optional<std::uint64_t> freeSpaceFor(const std::string& path);

// A stream written as the bytes come, such as standard output.
class StreamOutput : public Output {
 public:
  explicit StreamOutput(std::ostream& out) : out_(out) {}
  void write(std::string_view bytes) override;
  std::string finish() override;
  // Whether a write has failed already.
  bool lost() const { return !reason_.empty(); }

 private:
  void note();

  std::ostream& out_;
  std::string reason_;
};

// Writes all of `bytes` at the descriptor's position: 0, or the system's
// error number for the first write that fails.
int writeAll(int descriptor, std::string_view bytes);

// From now on the signals that end a program (INT, TERM, HUP, QUIT and the
// like) remove a named file that is being written before they end the
// process as they would have. Once at the start of a program.
void removeUnfinishedFilesOnSignals();

}  // namespace rovenda::table
