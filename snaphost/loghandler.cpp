#include "loghandler.h"

#include <QDate>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>
#include <QTime>

#include <cstdlib>
#include <ctime>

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

// The current local date and time. QDateTime::currentDateTime() and QDate::currentDate() re-read
// the time zone file on every call, which more than doubles the cost of a log line; the C
// library's reentrant conversion keeps the zone it has loaded.
struct LocalNow {
  QDate date;
  QTime time;
};

LocalNow localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  return {QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
          QTime(parts.tm_hour, parts.tm_min, parts.tm_sec)};
}

void appendLine(const QString& line) {
  // The date is read anew: a line stamped just before midnight may land in the next day's file.
  QFile file(logFilePath(localNow().date));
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
  const LocalNow now = localNow();
  const QString stamp = now.date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                        now.time.toString(QStringLiteral("hh:mm:ss"));
  const QString line = lineFormat(type).arg(stamp, message);
  {
    QMutexLocker locker(&lock);
    appendLine(line);
  }
  if (type == QtFatalMsg) {
    std::abort();
  }
}
