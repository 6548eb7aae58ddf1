#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/sized_options.h"
#include "cli/table_check.h"
#include "cli/table_formats.h"
#include "table/codes.h"
#include "table/interpolation_search.h"
#include "table/run.h"

namespace rovenda::cli {

// Keeps a run's values, scaled as the codes are (times 2^frac), and the
// numbers of their codes, for a reader to be designed from once the run is
// over.
class TableSampler : public table::TableSink {
 public:
  TableSampler(const table::CodeShape& shape, int inBits);
  void take(std::span<const double> values, std::span<const std::uint32_t> codes) override;

  // The table as a reader's design sees it; the sampler gives it up.
  table::SampledTable release() { return std::move(table_); }

 private:
  table::CodeRange range_;
  double scale_;  // 2^frac
  table::SampledTable table_;
};

// A reader designed for a run's table, or why there is none: a fold that the
// codes do not hold, or no design within the bound; said in one line.
struct ReaderOutcome {
  std::optional<table::SampledTable> table;
  std::optional<table::ReaderDesign> design;
  std::string problem;
};
ReaderOutcome designReader(table::SampledTable sampled, const ReaderRequest& request);

// The run of the fields sampled and its reader designed; the run's failure,
// if it fails, in `failure` (and no design).
ReaderOutcome readerOfRun(const table::Fields& fields, const ReaderRequest& request,
                          std::optional<table::FormulaFailure>& failure);

// One line on what an interpolated design is: its fold, segments, arrays,
// table bits against the direct table's and largest error.
std::string choiceText(const table::SampledTable& table, const table::ReaderDesign& design);

// The reader's output for every input code, as codes of the table's bits.
std::vector<std::uint32_t> readerCodes(const table::SampledTable& table,
                                       const table::ReaderDesign& design);

// The layout the reader's text is written in.
table::ReaderLayout readerLayoutOf(const TableLayout& layout);

// The file against the reader its recipe makes, made whole (a reader's
// file is small): the first line that differs, the run's failure, or why
// the recipe now makes no reader.
TableCheck checkReaderFile(const table::Fields& fields, const TableLayout& layout,
                           std::istream& file);

}  // namespace rovenda::cli
