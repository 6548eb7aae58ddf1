#include "window/window_model.h"

#include <algorithm>
#include <new>

#include "table/failure_place.h"
#include "table/lines.h"
#include "window/table_saving.h"

namespace rovenda::window {

namespace {

// The preview's graph: the preview box's inside below its caption.
constexpr Size PreviewSize{417, 166};

}  // namespace

// Hands each block of values to the preview (the values or their codes, as
// chosen), the quality meter and the observer, and the table's text to its
// file.
class WindowModel::Sink : public table::TableSink {
 public:
  Sink(WindowModel& model, table::Output& file) : model_(model), text_(model.ranFields_, file) {}

  void take(std::span<const double> values, std::span<const std::uint32_t> codes) override {
    if (model_.tableSeries_) {
      codeValues_.clear();
      for (const std::uint32_t code : codes)
        codeValues_.push_back(static_cast<double>(static_cast<std::int32_t>(code)));
      model_.preview_.add(codeValues_);
    } else {
      model_.preview_.add(values);
    }
    text_.take(values, codes);
    if (model_.meter_) model_.meter_->take(values, codes);
    if (model_.observer_ != nullptr) model_.observer_->valuesMade(values, codes);
  }

  void finish() { text_.finish(); }

 private:
  WindowModel& model_;
  table::TableTextSink text_;
  std::vector<double> codeValues_;
};

WindowModel::WindowModel(Scheduler& scheduler, Shell& shell, std::string tableFile)
    : shell_(shell),
      tableFile_(std::move(tableFile)),
      status_(scheduler,
              [this] {
                if (observer_ != nullptr) observer_->statusChanged();
              }),
      startTimer_(scheduler, StartDelayMs, [this] { run(); }),
      preview_(PreviewSize) {}

WindowModel::~WindowModel() = default;

void WindowModel::requestRun() {
  status_.showCounting();
  startTimer_.start();
  outcome_.reset();
}

// The run in its steps: the preview cleared, the values made into the
// table, "готово!" unless an error text shows, and the table file ended.
void WindowModel::run() {
  preview_.clear();
  ranFields_ = fields_;
  ranFields_.perLine = perLine_.value().value_or(0);
  table::FileOutput file(tableFile_);
  measure();
  Sink sink(*this, file);
  runStart_ = runner_.previous();
  failure_ = runner_.run(ranFields_, sink);
  tableMade_ = !failure_ && table::leadingInteger(ranFields_.count) > 0;
  if (observer_ != nullptr) observer_->previewChanged();
  if (failure_) {
    meter_.reset();
    fail(static_cast<StatusLine::Error>(failure_->kind));
    pointAtFailure();
  }
  status_.showDone();
  finishTable(sink, file);
}

void WindowModel::fail(StatusLine::Error error) {
  status_.showError(error);
  outcome_ = error;
}

void WindowModel::pointAtFailure() {
  const table::FailurePlace place = table::placeOf(ranFields_, *failure_);
  if (observer_ != nullptr) observer_->focusRequested(place.field, place.start, place.length);
}

void WindowModel::finishTable(Sink& sink, table::FileOutput& file) {
  sink.finish();
  if (file.finish().empty()) return shell_.open(tableFile_);
  fail(StatusLine::Error::Write);
}

// A meter for the run's table, when the memory it keeps can be had.
void WindowModel::measure() {
  quality_.reset();
  meter_.reset();
  const std::int32_t count = std::max(table::leadingInteger(ranFields_.count), 0);
  try {
    meter_.emplace(table::codeShapeOf(ranFields_), static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    // No report for this run.
  }
}

const table::QualityReport* WindowModel::quality() {
  if (meter_) {
    table::QualityReport report = meter_->report();
    meter_.reset();
    if (report.values > 0) quality_ = std::move(report);
  }
  return quality_ ? &*quality_ : nullptr;
}

std::string WindowModel::qualitySummary() {
  const table::QualityReport* report = quality();
  return report != nullptr ? table::reportSummary(*report) : std::string();
}

void WindowModel::saveAs(SaveDialog& dialog) {
  if (!tableMade_) return status_.showError(StatusLine::Error::NoTable);
  const std::optional<SaveChoice> choice = dialog.ask(lastSave_);
  if (!choice) return;
  lastSave_ = *choice;
  const RunToSave run{ranFields_, runStart_, runner_.readPrevious()};
  if (const std::optional<StatusLine::Error> error = saveTable(run, *choice)) {
    return status_.showError(*error);
  }
  status_.showDone();
}

void WindowModel::showQualityReport(MessageBox& box) {
  const table::QualityReport* report = quality();
  if (report == nullptr) return status_.showError(StatusLine::Error::NoTable);
  box.show("Качество таблицы", table::reportText(*report));
}

}  // namespace rovenda::window
