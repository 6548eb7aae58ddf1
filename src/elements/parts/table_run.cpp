#include "elements/parts/table_run.h"

#include <algorithm>
#include <new>

#include "table/fields.h"
#include "table/lines.h"

namespace rovenda {

// Hands each value and code on as the events' values, and the table's text
// to its file block by block.
class TableRun::Sink : public table::TableSink {
 public:
  Sink(TableRun& run, table::Output& file) : run_(run), text_(run.fields_, file) {}

  void take(std::span<const double> values, std::span<const std::uint32_t> codes) override {
    for (std::size_t i = 0; i < values.size(); ++i) {
      value_.resetToReal(values[i]);
      run_.onValue.fire(value_);
      code_.resetToInteger(static_cast<std::int32_t>(codes[i]));
      run_.onCode.fire(code_);
    }
    text_.take(values, codes);
    if (run_.meter_) run_.meter_->take(values, codes);
  }

  void finish() { text_.finish(); }

 private:
  TableRun& run_;
  table::TableTextSink text_;
  Value value_;
  Value code_;
};

TableRun::TableRun(std::string tablePath) : tablePath_(std::move(tablePath)) {}

TableRun::~TableRun() = default;

void TableRun::input(int point, const Value&) {
  switch (point) {
    case RunPoint: return run();
    case FinishPoint: return finish();
    default: return;
  }
}

void TableRun::readFields() {
  const auto text = [](const DataLink& link) { return link.read().toText(); };
  const auto chosen = [](const DataLink& link) { return link.read().toInteger() == 1; };
  fields_.formula = text(formula);
  fields_.firstX = text(firstX);
  fields_.lastX = text(lastX);
  fields_.count = text(count);
  fields_.k = text(k);
  fields_.prefix = text(prefix);
  fields_.separator = text(separator);
  fields_.isSigned = chosen(signedChosen);
  fields_.byte = chosen(byteChosen);
  fields_.hex = chosen(hexChosen);
  fields_.perLine = perLine.read().toInteger();
}

void TableRun::run() {
  readFields();
  sink_.reset();
  file_ = std::make_unique<table::FileOutput>(tablePath_);
  measure();
  sink_ = std::make_unique<Sink>(*this, *file_);
  failure_ = runner_.run(fields_, *sink_);
  if (!failure_) return;
  meter_.reset();
  onFailed.fire(Value::ofInteger(static_cast<std::int32_t>(failure_->kind)));
}

// A meter for the run's table, when the memory it keeps can be had.
void TableRun::measure() {
  qualitySummary_.clear();
  meter_.reset();
  const std::int32_t count = std::max(table::leadingInteger(fields_.count), 0);
  try {
    meter_.emplace(table::codeShapeOf(fields_), static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    // No summary for this run.
  }
}

std::string TableRun::qualitySummary() {
  if (!meter_) return qualitySummary_;
  const table::QualityReport report = meter_->report();
  meter_.reset();
  if (report.values > 0) qualitySummary_ = table::reportSummary(report);
  return qualitySummary_;
}

void TableRun::finish() {
  if (!file_) return;
  sink_->finish();
  const std::string reason = file_->finish();
  sink_.reset();
  file_.reset();
  if (reason.empty()) return onWritten.fire(Value{});
  onWriteFailed.fire(Value::ofString(reason));
}

}  // namespace rovenda
