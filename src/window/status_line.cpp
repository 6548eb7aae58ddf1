/*
 * Keeps a green status text and a red error text, each cleared by its own one-shot timer, and
 * reports every change through changed_. While the error wipe is running, it blocks any green
 * text.
 */
#include "window/status_line.h"

#include "table/failure_place.h"

namespace rovenda::window {

const char* StatusLine::errorText(Error error) {
  switch (error) {
    case Error::Syntax: return table::failureText(ErrorKind::Syntax);
    case Error::Calculation: return table::failureText(ErrorKind::Calculation);
    // Write shares the fallback return below with any value outside the enum.
    case Error::Write: break;
    case Error::NoTable: return "! нет таблицы: сначала «Расчитать» !";
    case Error::Name: return "! имя таблицы не подходит формату !";
  }
  return "! ошибка записи файла !";
}

StatusLine::StatusLine(Scheduler& scheduler, std::function<void()> changed)
    : changed_(std::move(changed)),
      errorWipe_(scheduler, WipeDelayMs, [this] { setError(""); }),
      statusWipe_(scheduler, WipeDelayMs, [this] { showStatus(""); }) {}

void StatusLine::showCounting() { showStatus("считаю ..."); }

void StatusLine::showDone() {
  showStatus("готово!");
  statusWipe_.start();
}

void StatusLine::showError(Error error) {
  setError(errorText(error));
  errorWipe_.start();
  // The green text is emptied here directly, because showStatus would refuse it while the error
  // wipe runs.
  status_.clear();
  changed_();
}

void StatusLine::showStatus(std::string text) {
  if (errorWipe_.running()) return;
  status_ = std::move(text);
  changed_();
}

void StatusLine::setError(std::string text) {
  error_ = std::move(text);
  changed_();
}

}  // namespace rovenda::window
