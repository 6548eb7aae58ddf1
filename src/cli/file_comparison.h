#pragma once

#include <istream>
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
  // Once finished: "" when the bytes were the stream's, else the first line
  // that differs, as `line N differs: the recipe makes "...", the file has
  // "..."`, or "the ends differ" when only a last line break does.
  const std::string& difference() const { return difference_; }

 private:
  void compareLine(std::string_view made);
  // The file's next line with its line break, if it has one; "" at its end.
  std::string nextFileLine();

  std::istream& file_;
  std::string pending_;  // made bytes after the last whole line
  int line_ = 0;
  std::string difference_;
};

}  // namespace rovenda::cli
