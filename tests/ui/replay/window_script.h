#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace rovenda::test {

// One step of a window scenario: a command and its words.
struct ScriptStep {
  int line = 0;     // in the scenario file, from 1
  QString written;  // the step as written, blanks at the ends dropped
  QString command;
  QStringList words;
};

// Reads a scenario, one step a line; blank lines and lines that start with
// '#' are left out. Words are separated by blanks; a word in double quotes
// may hold blanks and the escapes \" \\ \n \r \t. Throws std::runtime_error
// naming the line of a quote left open or an unknown escape.
std::vector<ScriptStep> readScript(const QString& text);

}  // namespace rovenda::test
