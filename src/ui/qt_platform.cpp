/*
 * Qt-backed services for the window model: timers on QTimer kept in a map by id, opening files and
 * web addresses with the desktop, and modal message boxes with only OK. Timer ids count up from
 * one and are not reused, and stopping an unknown id does nothing. shellUrl chooses between a web
 * address, a file in the current directory and one in the installed data folder, and DesktopShell
 * passes its result to QDesktopServices.
 */
#include "ui/qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace rovenda::ui {

QtScheduler::QtScheduler() : owner_(std::make_unique<QObject>()) {}

QtScheduler::~QtScheduler() = default;

Scheduler::TimerId QtScheduler::startTimer(int intervalMs, std::function<void()> tick) {
  auto* timer = new QTimer(owner_.get());
  timer->setInterval(intervalMs);
  // The timer itself is the connection's context, so deleting it also drops the tick.
  QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
  const TimerId id = nextId_++;
  timers_[id] = timer;
  timer->start();
  return id;
}

void QtScheduler::stopTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  QTimer* timer = it->second;
  // The entry is removed first, so stopping this id again, even from inside the tick, returns at
  // the lookup.
  timers_.erase(it);
  timer->stop();
  // The tick may be stopping its own timer: delete it once the tick returned.
  timer->deleteLater();
}

QUrl shellUrl(const std::string& target, const QString& dataFolder) {
  const QString text = QString::fromStdString(target);
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "ftp") return url;
  if (text.startsWith("www.", Qt::CaseInsensitive)) return QUrl("http://" + text);
  const QString here = QDir::current().absoluteFilePath(text);
  // Example: "help.txt" missing from the working folder but present in the data folder opens the
  // installed copy; with an empty dataFolder or an absolute path, the current directory's path is
  // used.
  if (!dataFolder.isEmpty() && QDir::isRelativePath(text) && !QFileInfo::exists(here)) {
    const QString installed = QDir(dataFolder).absoluteFilePath(text);
    if (QFileInfo::exists(installed)) return QUrl::fromLocalFile(installed);
  }
  return QUrl::fromLocalFile(here);
}

QString installedDataFolder() {
  return QDir::cleanPath(
      QDir(QCoreApplication::applicationDirPath()).filePath(ROVENDA_DATA_FROM_BINDIR));
}

void DesktopShell::open(const std::string& target) {
  QDesktopServices::openUrl(shellUrl(target, dataFolder_));
}

std::unique_ptr<QMessageBox> makeMessageBox(const std::string& caption, const std::string& text,
                                            QWidget* owner) {
  auto box = std::make_unique<QMessageBox>(owner);
  box->setWindowTitle(QString::fromStdString(caption));
  box->setText(QString::fromStdString(text));
  box->setIcon(QMessageBox::NoIcon);
  box->setStandardButtons(QMessageBox::Ok);
  box->setTextFormat(Qt::PlainText);
  return box;
}

void QtMessageBox::show(const std::string& caption, const std::string& text) {
  // QPointer becomes null once the owner is destroyed, so the box then has no parent.
  makeMessageBox(caption, text, owner_.data())->exec();
}

}  // namespace rovenda::ui
