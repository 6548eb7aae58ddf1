#pragma once

#include <memory>
#include <optional>
#include <string>

#include "elements/kit/element.h"
#include "table/output.h"
#include "table/report.h"
#include "table/run.h"

namespace rovenda {

// The window's table run as one element: reads the fields and switches once
// a run, runs the formula over them, gives each value and its code on, and
// writes the table file, whole or not at all.
//
// Input 0 runs: it reads the data inputs, fires `onValue` (a real) then
// `onCode` (an integer) for each value, and `onFailed` (0 syntax, 1
// calculation) when the formula fails, which ends the run. Input 1 finishes
// the table file: `onWritten` when it was written, else `onWriteFailed`
// with the system's reason as a text.
class TableRun : public Element {
 public:
  static constexpr int RunPoint = 0;
  static constexpr int FinishPoint = 1;

  explicit TableRun(std::string tablePath);
  ~TableRun() override;

  void input(int point, const Value& value) override;

  // The last run's formula failure, if it had one, and the fields it ran.
  const std::optional<table::FormulaFailure>& failure() const { return failure_; }
  const table::Fields& fields() const { return fields_; }
  // The quality of the last run's table, its codes as the window makes them
  // (table::reportSummary), worked out the first time it is asked for; ""
  // when the run failed or made no values.
  std::string qualitySummary();

  // The texts, read as typed.
  DataLink formula, firstX, lastX, count, k, prefix, separator;
  // 1 means signed, Byte, hexadecimal.
  DataLink signedChosen, byteChosen, hexChosen;
  // The numbers-per-line value.
  DataLink perLine;

  EventLink onValue;
  EventLink onCode;
  EventLink onFailed;
  EventLink onWritten;
  EventLink onWriteFailed;

 private:
  class Sink;

  void run();
  void finish();
  void readFields();
  void measure();

  std::string tablePath_;
  table::TableRunner runner_;
  table::Fields fields_;
  std::optional<table::FormulaFailure> failure_;
  std::unique_ptr<table::FileOutput> file_;
  std::unique_ptr<Sink> sink_;
  std::optional<table::QualityMeter> meter_;  // of the last run, until its summary is made
  std::string qualitySummary_;
};

}  // namespace rovenda
