/*
 * Gathers the process's Qt messages in one list so that tests can query what was logged.
 * Constructing the recorder installs the handler and empties the list; destroying it puts the
 * former handler back. The list belongs to the process, not to the object, and the queries run on
 * a copy taken under the mutex.
 */
#include "logrecorder.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {

QMutex lock;
QList<LogRecorder::Entry> recorded;

void record(QtMsgType type, const QMessageLogContext&, const QString& text) {
  QMutexLocker locker(&lock);
  // Nothing is passed on to the former handler, so recorded messages are not printed.
  recorded.append({type, text});
}

}  // namespace

LogRecorder::LogRecorder() : previous(qInstallMessageHandler(record)) {
  clear();
}

LogRecorder::~LogRecorder() {
  qInstallMessageHandler(previous);
}

QList<LogRecorder::Entry> LogRecorder::entries() const {
  QMutexLocker locker(&lock);
  return recorded;
}

int LogRecorder::count(const QString& prefix) const {
  int found = 0;
  for (const Entry& entry : entries()) {
    found += entry.text.startsWith(prefix) ? 1 : 0;
  }
  return found;
}

bool LogRecorder::contains(QtMsgType type, const QString& prefix) const {
  for (const Entry& entry : entries()) {
    if (entry.type == type && entry.text.startsWith(prefix)) {
      return true;
    }
  }
  return false;
}

int LogRecorder::matching(QtMsgType type, const QString& pattern) const {
  const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
  int found = 0;
  for (const Entry& entry : entries()) {
    found += entry.type == type && expression.match(entry.text).hasMatch() ? 1 : 0;
  }
  return found;
}

void LogRecorder::clear() {
  QMutexLocker locker(&lock);
  recorded.clear();
}
