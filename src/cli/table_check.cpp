#include "cli/table_check.h"

#include <algorithm>

#include "cli/file_comparison.h"
#include "table/lines.h"

namespace rovenda::cli {
namespace {

// Writes a run's codes in columns of a given width to the comparison,
// until it differs. Unless that width is given for certain, it measures
// the widest code all along, up to the widest any code can be, and has
// enough once the comparison differs and the widest is found; with a given
// width, as soon as it differs.
class ComparingSink : public table::TableSink {
 public:
  ComparingSink(table::FormattedTable& table, ComparingOutput& file,
                const table::FormatLayout& layout, bool widthGiven)
      : table_(table),
        file_(file),
        layout_(layout),
        widestPossible_(widthGiven ? 0 : table::FormattedTable::widestPossibleItem(layout)) {}

  void take(std::span<const double>, std::span<const std::uint32_t> codes) override {
    for (std::size_t i = 0; i < codes.size() && widest < widestPossible_; ++i) {
      widest = std::max(widest, table::FormattedTable::itemWidth(layout_, codes[i]));
    }
    if (file_.differs()) return;
    bytes_.clear();
    table_.append(codes, bytes_);
    file_.write(bytes_);
  }
  bool hasEnough() const override { return file_.differs() && widest >= widestPossible_; }

  std::size_t widest = 0;

 private:
  table::FormattedTable& table_;
  ComparingOutput& file_;
  const table::FormatLayout& layout_;
  std::size_t widestPossible_;  // 0 when the width is given
  std::string bytes_;
};

// The head of the format, held against the file's first lines.
void compareHead(const table::FormatLayout& layout, std::size_t count, ComparingOutput& file) {
  std::string head;
  table::FormattedTable(layout, count, 0).head(head);
  file.write(head);
}

struct DataRun {
  std::optional<table::FormulaFailure> failure;
  std::size_t widest = 0;  // of the codes made
  bool settled = false;    // the file differs, in columns of a certain width
};

// The values' lines and the tail, in columns `width` wide, held against
// the file after its head.
DataRun compareData(const table::Fields& fields, const table::FormatLayout& layout,
                    std::size_t count, std::size_t width, bool widthGiven, ComparingOutput& file) {
  table::FormattedTable formatted(layout, count, width);
  ComparingSink sink(formatted, file, layout, widthGiven);
  DataRun run{table::TableRunner().run(fields, sink), sink.widest, sink.hasEnough()};
  if (!run.failure && !file.differs()) {
    std::string tail;
    formatted.tail(tail);
    file.write(tail);
    file.finish();
  }
  return run;
}

}  // namespace

TableCheck checkTableFile(const table::Fields& fields, const table::FormatLayout& layout,
                          std::istream& file) {
  const std::int32_t count = table::leadingInteger(fields.count);
  if (count <= 0) return {"the recipe makes no values: there is no table to hold it against", {}};
  const std::streampos start = file.tellg();
  ComparingOutput compared(file);
  compareHead(layout, count, compared);
  if (compared.differs()) return {compared.difference(), {}};
  const std::size_t guess =
      table::FormattedTable::columnWidthOf(layout, count, compared.upcomingLine());
  const DataRun run = compareData(fields, layout, count, guess, false, compared);
  if (run.failure && !run.settled) return {"", run.failure};
  if (run.widest == guess) return {compared.difference(), {}};
  // The file's columns are not the run's: its first line of values
  // differs, which a run in the right width comes to at once.
  file.clear();
  file.seekg(start);
  ComparingOutput again(file);
  compareHead(layout, count, again);
  compareData(fields, layout, count, run.widest, true, again);
  return {again.difference(), {}};
}

}  // namespace rovenda::cli
