#pragma once

#include <string>
#include <string_view>

#include "elements/element.h"

namespace rovenda {

// A file written line by line from its start, without truncating it first:
// when it is closed it is cut where the last write ended, so a longer older
// file leaves nothing behind. Lines are gathered in a buffer and written in
// large pieces. Every failure is silent: a file that cannot be opened simply
// takes no writes.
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

 private:
  void open();
  void close();
  void flush();

  std::string path_;
  int descriptor_ = -1;
  std::string pending_;   // written but not yet handed to the system
  bool written_ = false;  // something was written since the file was opened
};

}  // namespace rovenda
