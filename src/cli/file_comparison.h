#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "table/output.h"

namespace rovenda::cli {

// Holds the bytes it is given against a stream's, a line at a time as they
// come, so that neither side is kept whole: only the line being compared.
class ComparingOutput : public table::Output {
 public:
  explicit ComparingOutput(std::istream& file) : file_(file) {}

  void write(std::string_view bytes) override;
  // Compares what is left of both sides; always "": a difference is no
  // failure to write.
  std::string finish() override;
  // "" while the bytes so far are the stream's, else the first line that
  // differs, as `line N differs: the recipe makes "...", the file has
  // "..."` (characters that do not show escaped, as \r or \x7F), "the ends
  // differ" when only a last line break does, and "the file has CR LF line
  // ends" when its first line ends so and is otherwise the same.
  const std::string& difference() const { return difference_; }
  bool differs() const { return !difference_.empty(); }
  // The stream's line that the next made line will be held against, line
  // break included ("" at its end), without taking it.
  const std::string& upcomingLine();

 private:
  void compareLine(std::string_view made);
  // The file's next line with its line break, if it has one; "" at its end.
  std::string nextFileLine();

  std::istream& file_;
  std::optional<std::string> upcoming_;
  std::string pending_;  // made bytes after the last whole line
  int line_ = 0;
  std::string difference_;
};

}  // namespace rovenda::cli
