#pragma once

#include <string>
#include <string_view>

#include "support/reference/element.h"

namespace rovenda {

// A file written line by line from its start, without truncating it first:
// when it is closed it is cut where the last write ended, so a longer older
// file leaves nothing behind. Lines are gathered in a buffer and written in
// large pieces. Opening, every write, the cut and the close are checked; the
// first failure ends the writing of that file, and closing reports it.
//
// Input 0 opens the file, input 1 closes it. Closing fires `onWritten` when
// every line reached the file, or `onFailed` with the system's reason (a
// text) when a step failed. Freeing an open stream closes it without a report.
class FileStream : public Element {
 public:
  static constexpr int OpenPoint = 0;
  static constexpr int ClosePoint = 1;

  explicit FileStream(std::string path) : path_(std::move(path)) {}
  ~FileStream() override;

  // Takes effect at the next open.
  void setPath(std::string path) { path_ = std::move(path); }
  bool isOpen() const { return descriptor_ >= 0; }
  // Writes `text` and CR LF at the current position.
  void writeLine(std::string_view text);

  void input(int point, const Value& value) override;

  EventLink onWritten;
  EventLink onFailed;

 private:
  void open();
  void close();
  // Writes what is pending, cuts and closes the file; the first failure of
  // this file as an error number (0 for none). Resets for the next file.
  int finish();
  void flush();
  void fail(int error);

  std::string path_;
  int descriptor_ = -1;
  bool active_ = false;   // opened (or tried to be) and not closed since
  std::string pending_;   // written but not yet handed to the system
  bool written_ = false;  // something was written since the file was opened
  int error_ = 0;         // the first failure since the file was opened
};

}  // namespace rovenda
