#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "table/code_spool.h"
#include "table/formats.h"
#include "table/output.h"
#include "table/run.h"

namespace rovenda::table {

// A format's file made in one run of the formula, of `count` codes.
//
// Where the format needs nothing but the count before its first byte and
// the output shows no reader its bytes before it is finished (a file put in
// place whole), each block is formatted and written as it comes. Otherwise
// (columns as wide as the widest number, which only the last code may tell;
// standard output, a fifo or a device, which must see nothing of a run that
// fails) the codes are kept until the run is over and finish() formats them.
class FormatSink : public TableSink {
 public:
  // Codes kept beyond what memory holds go to a file in `folder` where
  // the system can make it there (CodeSpool).
  FormatSink(const FormatLayout& layout, std::size_t count, Output& out, const std::string& folder);

  void take(std::span<const double> values, std::span<const std::uint32_t> codes) override;
  // Writes the rest of the table once a run has made all its codes: "", or
  // the system's reason why the kept codes were lost.
  std::string finish();

 private:
  void write(std::span<const std::uint32_t> codes);
  void keepWidest(std::span<const std::uint32_t> codes);
  std::size_t widestItem() const;

  FormatLayout layout_;
  std::size_t count_;
  Output& out_;
  std::optional<FormattedTable> table_;  // once the columns' width is known
  std::optional<CodeSpool> spool_;       // when the codes wait for the run's end
  // The lowest and the highest number so far: the widest of either sign.
  std::int64_t lowest_ = std::numeric_limits<std::int64_t>::max();
  std::int64_t highest_ = std::numeric_limits<std::int64_t>::min();
  std::string bytes_;
};

}  // namespace rovenda::table
