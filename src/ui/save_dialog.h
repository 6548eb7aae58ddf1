#pragma once

#include <QPointer>
#include <QWidget>

#include "window/services.h"

namespace rovenda::ui {

// The save dialog: Qt's own file dialog (the same on every desktop, so the
// window can add to it), its list of file types the formats, and one more
// row for the table's name in C and VHDL. A name typed without a suffix
// gets the listed format's.
class QtSaveDialog : public SaveDialog {
 public:
  explicit QtSaveDialog(QWidget* owner) : owner_(owner) {}
  std::optional<SaveChoice> ask(const SaveChoice& last) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace rovenda::ui
