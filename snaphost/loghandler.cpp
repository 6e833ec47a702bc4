#include "loghandler.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextCodec>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace {

QString directorySetting = QStringLiteral("logs/");

// The IANA number of UTF-8, which QTextCodec::mibEnum() gives for it.
constexpr int kUtf8Mib = 106;

// The text between the time stamp and the message; none for a type without a line form, whose
// line stays empty.
const char* levelMark(QtMsgType type) {
  switch (type) {
    case QtDebugMsg:
      return ":";
    case QtInfoMsg:
      return "[Info]:";
    case QtWarningMsg:
      return "[Warning]:";
    case QtCriticalMsg:
      return "[Critical]:";
    case QtFatalMsg:
      return "[Fatal]:";
  }
  return nullptr;
}

// The C library's local time zone as the last tzset() left it: its offset and names.
struct Zone {
  long offset = 0;
  const char* names[2] = {};
  bool operator==(const Zone& other) const {
    return offset == other.offset && names[0] == other.names[0] && names[1] == other.names[1];
  }
};

Zone currentZone() {
#ifdef _WIN32
  // msvcrt.dll, MinGW's C library, has the variables but not _get_timezone().
  return {_timezone, {_tzname[0], _tzname[1]}};
#else
  return {timezone, {tzname[0], tzname[1]}};
#endif
}

// The current local date and time. QDateTime::currentDateTime() and QDate::currentDate() re-read
// the time zone file on every call, which more than doubles the cost of a log line; the C
// library's reentrant conversion keeps the zone it has loaded. Lines come many to a second, so
// the conversion is kept for the second and zone it was made for, per thread.
std::tm localNow() {
  struct Converted {
    std::time_t time = -1;
    Zone zone;
    std::tm parts{};
  };
  thread_local Converted last;
  const std::time_t now = std::time(nullptr);
  const Zone zone = currentZone();
  if (now != last.time || !(zone == last.zone)) {
#ifdef _WIN32
    localtime_s(&last.parts, &now);
#else
    localtime_r(&now, &last.parts);
#endif
    last.time = now;
    last.zone = zone;
  }
  return last.parts;
}

bool sameSecond(const std::tm& a, const std::tm& b) {
  return a.tm_sec == b.tm_sec && a.tm_min == b.tm_min && a.tm_hour == b.tm_hour &&
         a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year;
}

// "yyyy-MM-dd hh:mm:ss" of the time, formatted anew only when the second differs from the
// previous line's of the same thread: the formatting costs more than the rest of the line.
const char* stampOf(const std::tm& now) {
  thread_local std::tm formatted{};  // day 0 of a month: no time that localNow() returns
  thread_local char stamp[72] = {};  // room for six ints of any value, so that nothing is cut off
  if (!sameSecond(now, formatted)) {
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", now.tm_year + 1900,
                  now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    formatted = now;
  }
  return stamp;
}

// The line's bytes in the local encoding, as a text stream without a codec writes them:
// "yyyy-MM-dd hh:mm:ss", the level mark, the message and a line end; only the line end for a
// type without a line form. The stamp and marks are ASCII, so under UTF-8 the message is
// converted alone and put behind them: the same bytes, without building the line as text first.
QByteArray lineBytes(QtMsgType type, const QString& message) {
  const char* mark = levelMark(type);
  if (!mark) {
    return QByteArray("\n");
  }
  const char* stamp = stampOf(localNow());
  const QTextCodec* codec = QTextCodec::codecForLocale();
  if (!codec || codec->mibEnum() != kUtf8Mib) {
    return (QLatin1String(stamp) + QLatin1String(mark) + message + QLatin1Char('\n')).toLocal8Bit();
  }
  QByteArray bytes = message.toUtf8();
  const size_t stampSize = std::strlen(stamp);
  const size_t markSize = std::strlen(mark);
  bytes.insert(0, stamp, int(stampSize));
  bytes.insert(int(stampSize), mark, int(markSize));
  bytes += '\n';
  return bytes;
}

// The day's log file: its name, and the name as the file system takes it.
struct LogFile {
  QString path;
  QByteArray encodedPath;
};

// The file of the day the date is read at now. The names are built only when the date, the
// directory setting or the local encoding differs from the previous line's; the caller holds
// the lock.
const LogFile& currentFile() {
  static QString directory;
  static int day = -1;
  static const QTextCodec* encoding = nullptr;
  static LogFile file;
  const std::tm now = localNow();
  const int today = (now.tm_year * 100 + now.tm_mon) * 100 + now.tm_mday;
  const QTextCodec* localEncoding = QTextCodec::codecForLocale();
  if (today != day || directory != directorySetting || localEncoding != encoding) {
    directory = directorySetting;
    day = today;
    encoding = localEncoding;
    file.path = logFilePath(QDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday));
    file.encodedPath = QFile::encodeName(file.path);
  }
  return file;
}

#ifdef _WIN32
int openForAppend(const LogFile& file) {
  // Binary mode: the line end stays a bare LF.
  return _wopen(reinterpret_cast<const wchar_t*>(file.path.utf16()),
                _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
int writeSome(int fd, const char* data, int size) {
  return _write(fd, data, unsigned(size));
}
void closeFile(int fd) {
  _close(fd);
}
#else
int openForAppend(const LogFile& file) {
  return ::open(file.encodedPath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}
int writeSome(int fd, const char* data, int size) {
  return int(::write(fd, data, size_t(size)));
}
void closeFile(int fd) {
  ::close(fd);
}
#endif

// Hands the bytes to the operating system at the file's end and closes it again, creating the
// file but not its directory; when it cannot be opened the bytes are lost. The OS calls directly:
// QFile adds two stats and a seek per open, QTextStream a second conversion buffer.
void appendToFile(const LogFile& file, const QByteArray& bytes) {
  const int fd = openForAppend(file);
  if (fd < 0) {
    return;
  }
  const char* data = bytes.constData();
  int left = bytes.size();
  while (left > 0) {
    const int written = writeSome(fd, data, left);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      break;
    }
    data += written;
    left -= written;
  }
  closeFile(fd);
}

}  // namespace

QString logDirectory() {
  return directorySetting;
}

void setLogDirectory(const QString& directory) {
  directorySetting = directory;
}

QString logFilePath(const QDate& date) {
  return directorySetting + QStringLiteral("zefo_capture_") +
         date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

void logMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  static QMutex lock;
  const QByteArray bytes = lineBytes(type, message);
  {
    QMutexLocker locker(&lock);
    // The date is read anew: a line stamped just before midnight may land in the next day's file.
    appendToFile(currentFile(), bytes);
  }
  if (type == QtFatalMsg) {
    std::abort();
  }
}
