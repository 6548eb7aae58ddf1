// Mouse events through the window system's queue, as the platform sends
// them: the pointer's entering and leaving follow it on every platform.
#define QTEST_QPA_MOUSE_HANDLING
#include "ui/replay/window_replay.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QtTest>
#include <map>
#include <stdexcept>

#include "ui/replay/recording_text.h"

namespace rovenda::test {

namespace {

// Tables up to this size are written out whole; larger ones by digest and
// their first bytes.
constexpr qsizetype kWholeTable = 400;

// The commands of a scenario and how many words each takes (see
// window_corpus/README.md).
const std::map<QString, qsizetype> kCommandWords = {
    {"click", 1}, {"hover", 1},   {"type", 2}, {"append", 2}, {"write", 1},
    {"press", 1}, {"advance", 1}, {"file", 2}, {"folder", 1}, {"remove", 1},
};

[[noreturn]] void refuse(const ScriptStep& step, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(step.line) + " (" + step.written.toStdString() +
                           "): " + why);
}

// A name of a file in the working folder: no folders.
QString fileName(const ScriptStep& step, const QString& word) {
  if (word.isEmpty() || word.contains('/') || word.contains('\\') || word.startsWith('.')) {
    refuse(step, "a file name without folders");
  }
  return word;
}

// A step on the working folder's files; false for any other step.
bool changeFiles(const ScriptStep& step) {
  const QString& command = step.command;
  if (command != "file" && command != "folder" && command != "remove") return false;
  const QString name = fileName(step, step.words[0]);
  if (command == "file") {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(step.words[1].toUtf8()) < 0) {
      refuse(step, "cannot write the file");
    }
  } else if (command == "folder") {
    if (!QDir().mkdir(name)) refuse(step, "cannot make the folder");
  } else if (!QFile::remove(name) && !QDir().rmdir(name)) {
    refuse(step, "cannot remove it");
  }
  return true;
}

void click(QWidget& widget) {
  QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
}

// A click into a field, then `key` (Ctrl+A to select all, End to append).
void clickIntoField(QWidget& field, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  click(field);
  QTest::keyClick(&field, key, modifiers);
}

QWidget& keyTarget(QWidget& window) {
  QWidget* focused = QApplication::focusWidget();
  return focused != nullptr ? *focused : window;
}

}  // namespace

Scheduler::TimerId CountingScheduler::startTimer(int intervalMs, std::function<void()> tick) {
  return clock_.startTimer(intervalMs, [this, tick = std::move(tick)] {
    ++ticks_;
    tick();
  });
}

MessageBoxWatch::MessageBoxWatch() { qApp->installEventFilter(this); }

MessageBoxWatch::~MessageBoxWatch() { qApp->removeEventFilter(this); }

bool MessageBoxWatch::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QMessageBox*>(watched);
  if (box != nullptr && event->type() == QEvent::Show) {
    shown << "message box: " + quoted(box->windowTitle()) + " " + quoted(box->text());
    // Once its own event loop runs: closing it before then would leave the
    // loop waiting.
    QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
  }
  return false;
}

WindowReplay::WindowReplay() : previousFolder_(QDir::currentPath()) {
  if (!folder_.isValid() || !QDir::setCurrent(folder_.path())) {
    throw std::runtime_error("no working folder");
  }
  window_ = std::make_unique<ui::MainWindow>(scheduler_, shell_, messageBox_);
  window_->show();
  QWidget& window = window_->window();
  // The window takes the focus once it is shown and active.
  if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("window not shown");
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) throw std::runtime_error("window not active");
  probe_ = std::make_unique<WindowProbe>(window);
}

WindowReplay::~WindowReplay() {
  probe_.reset();
  window_.reset();
  QDir::setCurrent(previousFolder_);
}

QString WindowReplay::record(const std::vector<ScriptStep>& steps) {
  recording_ = {"start"};
  writeChanges("");
  for (const ScriptStep& step : steps) {
    recording_ << "> " + step.written;
    perform(step);
    QCoreApplication::sendPostedEvents();
    writeChanges("");
  }
  return recording_.join('\n') + '\n';
}

void WindowReplay::showMessageBox(const std::string& caption, const std::string& text) {
  messageBox_.show(caption, text);
}

void WindowReplay::perform(const ScriptStep& step) {
  const auto words = kCommandWords.find(step.command);
  if (words == kCommandWords.end()) refuse(step, "no such command");
  if (step.words.size() != words->second) {
    refuse(step, "takes " + std::to_string(words->second) + " words");
  }
  if (step.command == "advance") {
    bool number = false;
    const int ms = step.words[0].toInt(&number);
    if (!number || ms < 0) refuse(step, "takes a count of milliseconds");
    return advance(ms);
  }
  if (!changeFiles(step)) useWindow(step);
}

// A user's step at the window: the pointer or the keys.
void WindowReplay::useWindow(const ScriptStep& step) {
  const QStringList& word = step.words;
  if (step.command == "write") return typeText(word[0]);
  if (step.command == "press") {
    const QKeySequence keys = QKeySequence::fromString(word[0], QKeySequence::PortableText);
    if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown) refuse(step, "no such key");
    return QTest::keyClick(&keyTarget(window_->window()), keys[0].key(),
                           keys[0].keyboardModifiers());
  }
  QWidget* control = nullptr;
  try {
    control = &probe_->widget(word[0]);
  } catch (const std::runtime_error& e) {
    refuse(step, e.what());
  }
  if (step.command == "click") return click(*control);
  if (step.command == "hover") return QTest::mouseMove(control, control->rect().center());
  if (step.command == "type") {
    clickIntoField(*control, Qt::Key_A, Qt::ControlModifier);
    if (word[1].isEmpty()) QTest::keyClick(control, Qt::Key_Delete);
  } else {
    clickIntoField(*control, Qt::Key_End);
  }
  typeText(word[1]);
}

// Moves the clock a millisecond at a time, writing what each tick changed.
void WindowReplay::advance(int ms) {
  for (int i = 0; i < ms; ++i) {
    const int ticks = scheduler_.ticks();
    clock_.advance(1);
    if (scheduler_.ticks() == ticks) continue;
    QCoreApplication::sendPostedEvents();
    writeChanges(QString("@%1 ms ").arg(clock_.now()));
  }
}

// Types into the focused control, one key a character: keys of their own
// for printable ASCII, a key that brings the character for anything else.
void WindowReplay::typeText(const QString& text) {
  QWidget& target = keyTarget(window_->window());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
      QTest::keyClick(&target, c.toLatin1());
      continue;
    }
    const qsizetype units = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, &target, Qt::Key_unknown, text.mid(i, units), {});
    i += units - 1;
  }
}

// table.txt in the working folder: missing, a folder, or its size and
// digest, with its bytes (only the first for a large table).
QString WindowReplay::tableLine() const {
  const QFileInfo info("table.txt");
  if (!info.exists()) return "table: none";
  if (info.isDir()) return "table: folder";
  QFile file("table.txt");
  if (!file.open(QIODevice::ReadOnly)) return "table: unreadable";
  const QByteArray bytes = file.readAll();
  QString line = QString("table: %1 bytes ").arg(bytes.size()) + digest(bytes) + " " +
                 quotedBytes(bytes.left(kWholeTable));
  if (bytes.size() > kWholeTable) line += "...";
  return line;
}

// Writes the state lines that differ from those last written, then the
// shell calls and message boxes since, each after `prefix`.
void WindowReplay::writeChanges(const QString& prefix) {
  const QStringList now = probe_->state() << tableLine();
  for (qsizetype i = 0; i < now.size(); ++i) {
    if (i >= seen_.size() || now[i] != seen_[i]) recording_ << prefix + now[i];
  }
  seen_ = now;
  for (; shellCallsSeen_ < shell_.opened.size(); ++shellCallsSeen_) {
    recording_ << prefix +
                      "shell: " + quoted(QString::fromStdString(shell_.opened[shellCallsSeen_]));
  }
  for (; messageBoxesSeen_ < messageBoxes_.shown.size(); ++messageBoxesSeen_) {
    recording_ << prefix + messageBoxes_.shown[messageBoxesSeen_];
  }
}

}  // namespace rovenda::test
