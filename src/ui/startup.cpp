#include "ui/startup.h"

#include <QFont>
#include <cstring>

namespace rovenda::ui {

StartChoice startChoice(int argc, const char* const* argv) {
  if (argc < 2 || argv[1] == nullptr) return StartChoice::Window;
  const auto is = [first = argv[1]](const char* option) { return std::strcmp(first, option) == 0; };
  if (is("/ih")) return StartChoice::InfoBox;
  if (is("--help")) return StartChoice::Help;
  if (is("--version")) return StartChoice::Version;
  return StartChoice::Window;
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
  for (const char* face : {"Liberation Sans", "DejaVu Sans"}) {
    QFont::insertSubstitution("MS Sans Serif", face);
  }
  for (const char* face : {"Liberation Serif", "DejaVu Serif"}) {
    QFont::insertSubstitution("Times New Roman", face);
  }
}

}  // namespace rovenda::ui
