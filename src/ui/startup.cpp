/*
 * Reads what the command line asks for, supplies the help and version texts, and creates the
 * QApplication without letting a missing display abort it. applicationOnDisplay installs
 * holdMessage only while the QApplication constructor runs, collecting Qt's messages in
 * heldMessages. A fatal message in that window ends the process instead. Afterwards the previous
 * handler is restored and the held messages are replayed through it in their original order. Font
 * substitutions and the Russian Qt texts are separate steps the caller applies to the application.
 */
#include "ui/startup.h"

#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace rovenda::ui {

namespace {

// Qt's messages while the application is made, held back until it is known
// whether there is a display.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
// Shared by holdMessage and applicationOnDisplay. It fills only while holdMessage is installed and
// is emptied after the replay.
std::vector<HeldMessage> heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // std::_Exit runs no exit handlers and ends the process before Qt can abort, so stderr is
  // flushed by hand first.
  if (type == QtFatalMsg) {  // no platform: Qt would abort after this
    std::fprintf(stderr, "%s\n", NoDisplayText);
    std::fflush(stderr);
    std::_Exit(1);
  }
  // The category is copied so that the held message owns its text after the handler returns.
  heldMessages.push_back({type, QByteArray(context.category), text});
}

}  // namespace

StartChoice startChoice(int argc, const char* const* argv) {
  // No argument, or a null first one, opens the window.
  if (argc < 2 || argv[1] == nullptr) return StartChoice::Window;
  // strcmp compares exactly, so "--HELP" or "--help=x" opens the window.
  const auto is = [first = argv[1]](const char* option) { return std::strcmp(first, option) == 0; };
  if (is("/ih")) return StartChoice::InfoBox;
  if (is("--help")) return StartChoice::Help;
  if (is("--version")) return StartChoice::Version;
  return StartChoice::Window;
}

// argc is taken by reference because QApplication may take its own options out of the arguments.
std::unique_ptr<QApplication> applicationOnDisplay(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  for (const HeldMessage& held : heldMessages) {
    // The replayed context carries only the category. File, line and function are not kept.
    const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
    qt_message_output(held.type, context, held.text);
  }
  heldMessages.clear();
  return application;
}

std::string helpText() {
  return "usage: rovenda             opens the window\n"
         "       rovenda /ih         shows only the information box\n"
         "       rovenda --help      prints this text\n"
         "       rovenda --version   prints the version\n"
         "\n"
         "The window makes numeric lookup tables for program source code from a\n"
         "formula in X and K. Only the first argument counts; any other is ignored.\n"
         "rovenda-table does the same from the command line: rovenda-table --help.\n";
}

std::string versionText() { return std::string("rovenda ") + ROVENDA_VERSION + "\n"; }

void installFontSubstitutions() {
  // Each family gets two substitutes in this order: Liberation first, DejaVu after it.
  for (const char* face : {"Liberation Sans", "DejaVu Sans"}) {
    QFont::insertSubstitution("MS Sans Serif", face);
  }
  for (const char* face : {"Liberation Serif", "DejaVu Serif"}) {
    QFont::insertSubstitution("Times New Roman", face);
  }
}

void installRussianQtTexts(QApplication& app) {
  // The translator is parented to the application, so it lives as long as the application whether
  // or not it loads. It is installed only when the load succeeds.
  auto* texts = new QTranslator(&app);
  if (texts->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(texts);
  }
}

}  // namespace rovenda::ui
