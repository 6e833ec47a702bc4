#include "loghandler.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <cstdlib>

namespace {

QString directorySetting = QStringLiteral("logs/");

QString lineFormat(QtMsgType type) {
  switch (type) {
    case QtDebugMsg:
      return QStringLiteral("%1:%2");
    case QtInfoMsg:
      return QStringLiteral("%1[Info]:%2");
    case QtWarningMsg:
      return QStringLiteral("%1[Warning]:%2");
    case QtCriticalMsg:
      return QStringLiteral("%1[Critical]:%2");
    case QtFatalMsg:
      return QStringLiteral("%1[Fatal]:%2");
  }
  return QString();
}

void appendLine(const QString& line) {
  QFile file(logFilePath(QDate::currentDate()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
    return;
  }
  QTextStream stream(&file);
  stream << line << '\n';
  stream.flush();
  file.close();
}

}  // namespace

QString logDirectory() {
  return directorySetting;
}

void setLogDirectory(const QString& directory) {
  directorySetting = directory;
}

QString logFilePath(const QDate& date) {
  return QStringLiteral("%1%2_%3%4")
      .arg(directorySetting)
      .arg(QStringLiteral("zefo_capture"))
      .arg(date.toString(QStringLiteral("yyyyMMdd")))
      .arg(QStringLiteral(".log"));
}

void logMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  static QMutex lock;
  const QString stamp =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  const QString line = lineFormat(type).arg(stamp, message);
  {
    QMutexLocker locker(&lock);
    appendLine(line);
  }
  if (type == QtFatalMsg) {
    std::abort();
  }
}
