// Renders the main window without a display and saves it as a PNG:
//   rovenda-screenshot [--formula TEXT] [--table-series] [--no-run] OUTPUT.png
// By default it clicks "Расчитать" with the default fields and saves the
// picture at the end of the run, before the status text is wiped. The table
// file is written into a temporary directory and nothing is opened.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>

#include "ui/main_window.h"
#include "ui/startup.h"
#include "window/virtual_clock.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCommandLineParser options;
  options.setApplicationDescription("Saves a picture of the main window.");
  options.addHelpOption();
  options.addOption({"formula", "Types TEXT into the formula field before the run.", "TEXT"});
  options.addOption({"table-series", "Chooses the table series for the preview."});
  options.addOption({"no-run", "Saves the window as it opens, without a run."});
  options.addPositionalArgument("output", "The PNG file to write.");
  options.process(app);
  if (options.positionalArguments().size() != 1) options.showHelp(2);

  using namespace rovenda;
  ui::installFontSubstitutions();
  QTemporaryDir workDir;
  VirtualClock clock;
  rovenda::NoShell shell;
  ui::QtMessageBox messageBox;
  ui::MainWindow window(clock, shell, messageBox,
                        QDir(workDir.path()).filePath("table.txt").toStdString());
  const ui::Controls& controls = window.controls();
  window.show();
  if (options.isSet("formula")) controls.formula->setText(options.value("formula"));
  if (options.isSet("table-series")) controls.tableSeries->click();
  if (!options.isSet("no-run")) {
    controls.calculate->click();
    clock.advance(window::WindowModel::StartDelayMs);
  }
  QApplication::processEvents();
  const QString output = options.positionalArguments().first();
  if (!window.window().grab().save(output)) {
    qCritical("cannot write %s", qPrintable(output));
    return 1;
  }
  return 0;
}
