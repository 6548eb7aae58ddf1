/*
 * Turns a scenario's text into steps: readScript splits it into lines, skips blank and '#' lines,
 * and hands each to wordsOf, which cuts it at blanks and passes quoted words to quotedWord, which
 * in turn resolves escapes through unescaped. Every failure throws std::runtime_error carrying the
 * scenario's line number, counted from 1.
 */
#include "ui/replay/window_script.h"

#include <stdexcept>

namespace rovenda::test {

namespace {

[[noreturn]] void fail(int line, const char* what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

QChar unescaped(QChar c, int line) {
  switch (c.unicode()) {
    case '"': return '"';
    case '\\': return '\\';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
  }
  // Any other character after a backslash is refused, so a scenario cannot rely on an escape
  // meaning itself.
  fail(line, "unknown escape");
}

// The quoted word that starts at `at` (on the quote); `at` ends past it.
QString quotedWord(const QString& text, qsizetype& at, int line) {
  QString word;
  for (++at; at < text.size(); ++at) {
    const QChar c = text[at];
    if (c == '"') {
      ++at;
      return word;
    }
    if (c == '\\') {
      if (++at == text.size()) break;
      word += unescaped(text[at], line);
    } else {
      word += c;
    }
  }
  fail(line, "quote left open");
}

QStringList wordsOf(const QString& text, int line) {
  QStringList words;
  qsizetype at = 0;
  while (at < text.size()) {
    // Runs of blanks are skipped one at a time, so they never yield empty words.
    if (text[at] == ' ') {
      ++at;
    } else if (text[at] == '"') {
      words << quotedWord(text, at, line);
    } else {
      // An unquoted word runs to the next blank, and a quote inside it stays part of the word: a"b
      // c gives a"b and c.
      const qsizetype end = text.indexOf(' ', at);
      words << text.mid(at, end < 0 ? -1 : end - at);
      at = end < 0 ? text.size() : end;
    }
  }
  return words;
}

}  // namespace

std::vector<ScriptStep> readScript(const QString& text) {
  std::vector<ScriptStep> steps;
  const QStringList lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString written = lines[i].trimmed();
    if (written.isEmpty() || written.startsWith('#')) continue;
    QStringList words = wordsOf(written, i + 1);
    // The line is trimmed and not empty, so its first character is no blank and wordsOf yields at
    // least one word; takeFirst never meets an empty list.
    const QString command = words.takeFirst();
    steps.push_back({i + 1, written, command, words});
  }
  return steps;
}

}  // namespace rovenda::test
