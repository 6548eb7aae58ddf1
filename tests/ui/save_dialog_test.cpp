#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "ui/save_dialog.h"

using namespace rovenda;
using namespace rovenda::ui;

// The save dialog as a user fills it: the file's name typed, a type of
// file chosen from the list, the table's name typed, then Save.
class SaveDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

  // Asks the dialog, starting from `last`, and lets `fill` act on it once
  // it is shown; `accept` then presses Save, else Cancel.
  std::optional<SaveChoice> ask(const SaveChoice& last,
                                const std::function<void(QFileDialog&)>& fill, bool accept) {
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      fill(*dialog);
      QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject");
    });
    QtSaveDialog saveDialog(nullptr);
    return saveDialog.ask(last);
  }

  static QLineEdit& nameField(QFileDialog& dialog) {
    return *dialog.findChild<QLineEdit*>("tableName");
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // It opens with the last choice: the file, the format's type and the name.
  void opensWithTheLastChoice() {
    QStringList filters;
    QString selected, name;
    const SaveChoice last{dir_.filePath("rom.vhd").toStdString(), cli::Format::Vhdl, "rom"};
    const auto choice = ask(
        last,
        [&](QFileDialog& dialog) {
          filters = dialog.nameFilters();
          selected = dialog.selectedNameFilter();
          name = nameField(dialog).text();
        },
        false);
    QVERIFY(!choice);
    QCOMPARE(filters,
             QStringList({"C (*.c *.h)", "$readmemh (*.mem)", "VHDL (*.vhd *.vhdl)", "MIF (*.mif)",
                          "COE (*.coe)", "Двоичный файл (*.bin)", "Текст таблицы (*.txt)"}));
    QCOMPARE(selected, QString("VHDL (*.vhd *.vhdl)"));
    QCOMPARE(name, QString("rom"));
  }

  // A name without a suffix gets the suffix of the type chosen in the list;
  // the choice carries that type and the name typed.
  void aNameWithoutSuffixGetsTheChosenTypes() {
    const SaveChoice last{dir_.filePath("table.c").toStdString(), cli::Format::C, "table"};
    const auto choice = ask(
        last,
        [&](QFileDialog& dialog) {
          auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
          QVERIFY(types != nullptr);
          for (int i = 0; i < 3; ++i) QTest::keyClick(types, Qt::Key_Down);  // C to MIF
          dialog.findChild<QLineEdit*>("fileNameEdit")->setText("sine");
          nameField(dialog).setText("sine_rom");
        },
        true);
    QVERIFY(choice);
    QCOMPARE(QString::fromStdString(choice->path), dir_.filePath("sine.mif"));
    QCOMPARE(choice->format, cli::Format::Mif);
    QCOMPARE(choice->name, std::string("sine_rom"));
  }
};

QTEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"
