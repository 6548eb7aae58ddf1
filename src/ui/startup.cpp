#include "ui/startup.h"

#include <QFont>
#include <cstring>

namespace rovenda::ui {

bool wantsInfoBox(int argc, const char* const* argv) {
  return argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "/ih") == 0;
}

void installFontSubstitutions() {
  for (const char* face : {"Liberation Sans", "DejaVu Sans"}) {
    QFont::insertSubstitution("MS Sans Serif", face);
  }
  for (const char* face : {"Liberation Serif", "DejaVu Serif"}) {
    QFont::insertSubstitution("Times New Roman", face);
  }
}

}  // namespace rovenda::ui
