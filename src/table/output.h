#pragma once

#include <iosfwd>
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
};

// A file written whole or not at all. The bytes go to a new file in the
// target's own folder, which takes the target's place only when finish()
// finds every byte written; a failure, or an output dropped unfinished,
// leaves the target as it was and nothing beside it. A symbolic link is
// written through to the file it names. A target that exists and is no
// regular file (a fifo, a device) is written in place as it is opened, a
// fifo without waiting for a reader; a folder is refused. A file the user may
// not write is refused too, never replaced.
class FileOutput : public Output {
 public:
  explicit FileOutput(std::string path);
  ~FileOutput() override;
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  void write(std::string_view bytes) override;
  std::string finish() override;

 private:
  void open();
  void openInPlace();
  void openBeside();
  void fail(int error);
  void discard();

  std::string path_;     // the file that is to hold the bytes in the end
  std::string writing_;  // the new file beside it; empty when written in place
  int descriptor_ = -1;
  int error_ = 0;  // the first failure
};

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

// From now on INT, TERM and HUP remove a file that is being written before
// they end the process as they would have. Once at the start of a program.
void removeUnfinishedFilesOnSignals();

}  // namespace rovenda::table
