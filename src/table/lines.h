#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "table/codes.h"
#include "table/fields.h"
#include "table/output.h"
#include "table/run.h"

namespace rovenda::table {

// How many numbers a line of a table holds for the numbers-per-line value
// n: one for n of 1 or less, n up to 100, and beyond that all of them (the
// line counter wraps from 100 back to 1 before it reaches n).
constexpr std::size_t numbersPerLine(std::int32_t n) {
  if (n <= 1) return 1;
  if (n <= 100) return static_cast<std::size_t>(n);
  return std::numeric_limits<std::size_t>::max();
}

// The text of the table file: for each code a piece, the prefix, the code's
// digits and the separator, and CR LF after every full line and after the
// last one, full or not (so a table whose count of numbers is a multiple of
// the line's ends with an empty line).
class TableText {
 public:
  explicit TableText(const Fields& fields);

  // Appends the pieces of `codes` with the line ends they complete.
  void append(std::span<const std::uint32_t> codes, std::string& out);
  // Appends the last line's end.
  void finish(std::string& out) { out += "\r\n"; }

 private:
  void appendPiece(std::uint32_t code, std::string& out);

  CodeDigits digits_;
  std::size_t perLine_;
  std::size_t onLine_ = 0;  // pieces of the current line
  // The piece with room for the digits, and where they stand; used when
  // the prefix holds no "%", else each piece is made by the piece mask.
  std::string piece_;
  std::size_t digitsEnd_;
  bool plainPiece_;
  std::string prefix_;
  std::string separator_;
};

// The table file's text written to an output block by block, as a run's
// codes come.
class TableTextSink : public TableSink {
 public:
  TableTextSink(const Fields& fields, Output& out) : text_(fields), out_(out) {}
  void take(std::span<const double> values, std::span<const std::uint32_t> codes) override;
  // Writes the last line's end.
  void finish();

 private:
  TableText text_;
  Output& out_;
  std::string bytes_;
};

}  // namespace rovenda::table
