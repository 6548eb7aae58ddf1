#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "table/fields.h"
#include "table/output.h"
#include "table/report.h"
#include "table/run.h"
#include "table/traced_text.h"
#include "window/integer_field.h"
#include "window/one_shot_timer.h"
#include "window/preview.h"
#include "window/services.h"
#include "window/status_line.h"

namespace rovenda::window {

// What the model tells the window's face; each call comes after the change.
class WindowObserver {
 public:
  virtual ~WindowObserver() = default;
  // The status line's texts.
  virtual void statusChanged() {}
  // The preview's points.
  virtual void previewChanged() {}
  // A run failed: the field that holds the failing token takes the focus
  // with `length` characters from `start` selected.
  virtual void focusRequested(table::TypedField field, int start, int length) = 0;
  // Each block of values and their codes as a run makes them.
  virtual void valuesMade(std::span<const double>, std::span<const std::uint32_t>) {}
};

// The window without its face: the fields and switches as typed, the run
// asked for by "Расчитать" or Enter and made 20 ms later by the table
// pipeline into the table file, the status line with its wipes, the focus
// on a failure's place, the preview of the last run and the shell's files;
// the last run's table saved in a format and its quality report.
class WindowModel {
 public:
  static constexpr int StartDelayMs = 20;
  static constexpr const char* WebAddress = "www.rovenda.test";

  WindowModel(Scheduler& scheduler, Shell& shell, std::string tableFile = "table.txt");
  ~WindowModel();
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  void setObserver(WindowObserver* observer) { observer_ = observer; }

  // The texts and switches as typed; `perLine` is not read from here but
  // from the numbers-per-line field.
  const table::Fields& fields() const { return fields_; }
  void setFormula(std::string text) { fields_.formula = std::move(text); }
  void setFirstX(std::string text) { fields_.firstX = std::move(text); }
  void setLastX(std::string text) { fields_.lastX = std::move(text); }
  void setCount(std::string text) { fields_.count = std::move(text); }
  void setK(std::string text) { fields_.k = std::move(text); }
  void setPrefix(std::string text) { fields_.prefix = std::move(text); }
  void setSeparator(std::string text) { fields_.separator = std::move(text); }
  void setSigned(bool on) { fields_.isSigned = on; }
  void setByte(bool on) { fields_.byte = on; }
  void setHex(bool on) { fields_.hex = on; }
  IntegerField& perLine() { return perLine_; }
  const IntegerField& perLine() const { return perLine_; }
  // The preview shows the table's codes instead of the formula's values.
  void setTableSeries(bool on) { tableSeries_ = on; }
  bool tableSeries() const { return tableSeries_; }

  // "Расчитать" or Enter in the formula field: "считаю ...", and the run
  // StartDelayMs later; asking again before then makes no second run.
  void requestRun();
  // The help, draft and web-address buttons.
  void openHelp() { shell_.open("help.txt"); }
  void openDraft() { shell_.open("temp.txt"); }
  void openWebAddress() { shell_.open(WebAddress); }

  const StatusLine& status() const { return status_; }
  const Preview& preview() const { return preview_; }
  // The error of the last run asked for, none while it went well.
  std::optional<StatusLine::Error> outcome() const { return outcome_; }
  // The last run's formula failure, and the fields it ran.
  const std::optional<table::FormulaFailure>& failure() const { return failure_; }
  const table::Fields& ranFields() const { return ranFields_; }
  // The quality of the last run's table (table::reportSummary), worked out
  // the first time it is asked for; "" when the run failed or made nothing.
  std::string qualitySummary();
  // Whether the last run made a table: values, and no failure.
  bool hasTable() const { return tableMade_; }
  // Whether there is a quality report of the last run's table.
  bool hasQualityReport() { return quality() != nullptr; }

  // "Сохранить как…": the last run's table saved where and as the dialog
  // says, made again from the fields and the "%0" that run had; "готово!"
  // once saved, else the reason in red. Without a table the status line says so and
  // no dialog is asked.
  void saveAs(SaveDialog& dialog);
  // The whole quality report of the last run's table in a message box, as
  // rovenda-table --report text writes it; without one the status line
  // says that there is no table.
  void showQualityReport(MessageBox& box);

 private:
  class Sink;

  void run();
  void measure();
  void fail(StatusLine::Error error);
  void pointAtFailure();
  void finishTable(Sink& sink, table::FileOutput& file);
  const table::QualityReport* quality();

  Shell& shell_;
  std::string tableFile_;
  WindowObserver* observer_ = nullptr;
  table::Fields fields_;
  IntegerField perLine_{std::to_string(table::Fields{}.perLine)};
  bool tableSeries_ = false;
  StatusLine status_;
  OneShotTimer startTimer_;
  Preview preview_;
  table::TableRunner runner_;
  table::Fields ranFields_;
  double runStart_ = 0.0;  // "%0" at the last run's first point
  std::optional<table::FormulaFailure> failure_;
  bool tableMade_ = false;
  std::optional<StatusLine::Error> outcome_;
  std::optional<table::QualityMeter> meter_;  // of the last run, until its report is made
  std::optional<table::QualityReport> quality_;
  SaveChoice lastSave_{.path = "table.c"};
};

}  // namespace rovenda::window
