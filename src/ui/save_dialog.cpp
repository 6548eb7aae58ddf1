/*
 * Runs a save dialog filled in from the last choice and returns the path, format and table name
 * the user picks, or nothing when cancelled. ask builds a non-native QFileDialog, lists the filter
 * of every entry in window::saveFormats, selects the last format, and adds a labelled name field.
 * A filterSelected connection keeps the default suffix in step with the shown filter. On
 * acceptance formatOfFilter turns the selected filter text back into the format.
 */
#include "ui/save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <iterator>

#include "window/save_formats.h"

namespace rovenda::ui {
namespace {

// Passes the length explicitly, so the view need not end in a null character.
QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The listed format whose filter the dialog shows.
const window::SaveFormat& formatOfFilter(const QString& filter) {
  for (const window::SaveFormat& format : window::saveFormats) {
    if (qt(window::filterOf(format)) == filter) return format;
  }
  // A filter text that matches no listed format falls back to the first listed format.
  return window::saveFormats[0];
}

// The suffix a name without one gets: the format's first, without its dot.
QString defaultSuffix(const window::SaveFormat& format) {
  const std::string_view suffixes = format.suffixes;
  // Skips the first character and stops before the first space, so ".c .h" gives "c". A single
  // ".vhd" gives "vhd", because npos−1 still reaches the end.
  return qt(suffixes.substr(1, suffixes.find(' ') - 1));
}

void listFormats(QFileDialog& dialog, cli::Format chosen) {
  QStringList filters;
  for (const window::SaveFormat& format : window::saveFormats)
    filters << qt(window::filterOf(format));
  dialog.setNameFilters(filters);
  const window::SaveFormat& format = window::saveFormatOf(chosen);
  dialog.selectNameFilter(qt(window::filterOf(format)));
  dialog.setDefaultSuffix(defaultSuffix(format));
  // The connection lives as long as the dialog. Each filter change swaps the suffix that a bare
  // name gets.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) {
                     dialog.setDefaultSuffix(defaultSuffix(formatOfFilter(filter)));
                   });
}

// The name's field, in a row below the dialog's own.
QLineEdit* addNameRow(QFileDialog& dialog, const std::string& name) {
  auto* field = new QLineEdit(qt(name), &dialog);
  field->setObjectName("tableName");
  auto* label = new QLabel(qt("Имя в C и VHDL:"), &dialog);
  label->setBuddy(field);
  // Label and field are placed only when the layout is a QGridLayout. Otherwise they are children
  // of the dialog but sit in no row.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
  }
  return field;
}

}  // namespace

std::optional<SaveChoice> QtSaveDialog::ask(const SaveChoice& last) {
  QFileDialog dialog(owner_, qt("Сохранить таблицу"));
  // The non-native dialog is the one whose layout addNameRow extends.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  listFormats(dialog, last.format);
  const QFileInfo file(QString::fromStdString(last.path));
  dialog.setDirectory(file.absolutePath());
  dialog.selectFile(file.fileName());
  QLineEdit* name = addNameRow(dialog, last.name);
  // The name field belongs to the dialog, so it is read here, before the dialog is destroyed.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return SaveChoice{dialog.selectedFiles().first().toStdString(),
                    formatOfFilter(dialog.selectedNameFilter()).format, name->text().toStdString()};
}

}  // namespace rovenda::ui
