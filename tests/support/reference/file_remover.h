#pragma once

#include <string>

#include "support/reference/element.h"

namespace rovenda {

// Input 0 deletes the file at `path` if there is one: a plain file or a
// link. A directory, a device or a pipe of that name is left alone (a table
// written to /dev/full must not take the device away), and every failure is
// ignored.
class FileRemover : public Element {
 public:
  explicit FileRemover(std::string path) : path_(std::move(path)) {}

  void input(int point, const Value& value) override;

 private:
  void remove() const;

  std::string path_;
};

}  // namespace rovenda
