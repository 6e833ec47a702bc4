#include "loghandler.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// The current local date and time. QDateTime::currentDateTime() and QDate::currentDate() re-read
// the time zone file on every call, which more than doubles the cost of a log line; the C
// library's reentrant conversion keeps the zone it has loaded.
std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  return parts;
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

// "yyyy-MM-dd hh:mm:ss:message" and its level mark, put together by hand: QDate/QTime::toString
// and QString::arg cost more than the rest of the line's work together.
QString lineText(QtMsgType type, const QString& message) {
  const char* mark = levelMark(type);
  if (!mark) {
    return QString();
  }
  return QLatin1String(stampOf(localNow())) + QLatin1String(mark) + message;
}

// The file of the day the date is read at now. The name is built only when the date or the
// directory setting differs from the previous line's; the caller holds the lock.
QString currentFilePath() {
  static QString directory;
  static int day = -1;
  static QString path;
  const std::tm now = localNow();
  const int today = (now.tm_year * 100 + now.tm_mon) * 100 + now.tm_mday;
  if (today != day || directory != directorySetting) {
    directory = directorySetting;
    day = today;
    path = logFilePath(QDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday));
  }
  return path;
}

#ifdef _WIN32
int openForAppend(const QString& path) {
  // Binary mode: the line end stays a bare LF.
  return _wopen(reinterpret_cast<const wchar_t*>(path.utf16()),
                _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
int writeSome(int fd, const char* data, int size) {
  return _write(fd, data, unsigned(size));
}
void closeFile(int fd) {
  _close(fd);
}
#else
int openForAppend(const QString& path) {
  return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                0666);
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
void appendToFile(const QString& path, const QByteArray& bytes) {
  const int fd = openForAppend(path);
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

char16_t unitOf(QChar c) {
  return c.unicode();
}

char16_t unitOf(char c) {
  return static_cast<unsigned char>(c);
}

// The quoted form, or a null string when the text holds anything but printable ASCII, CR, LF and
// TAB. Text is a QString or UTF-8 bytes: for printable ASCII both read the same.
template <typename Text>
QString quotedAscii(const Text& text) {
  QString quoted(2 * text.size() + 2, Qt::Uninitialized);
  QChar* out = quoted.data();
  *out++ = QLatin1Char('"');
  for (const auto c : text) {
    const char16_t u = unitOf(c);
    if (u >= 0x20 && u < 0x7f) {
      if (u == '"' || u == '\\') {
        *out++ = QLatin1Char('\\');
      }
      *out++ = QChar(u);
    } else if (u == '\r' || u == '\n' || u == '\t') {
      *out++ = QLatin1Char('\\');
      *out++ = QLatin1Char(u == '\r' ? 'r' : u == '\n' ? 'n' : 't');
    } else {
      return QString();
    }
  }
  *out++ = QLatin1Char('"');
  quoted.resize(int(out - quoted.constData()));
  return quoted;
}

void putQuotedForm(QDebug& debug, const QString& quoted) {
  const QDebugStateSaver saved(debug);
  debug.noquote() << quoted;
}

}  // namespace

void putQuoted(QDebug& debug, const QString& text) {
  const QString quoted = quotedAscii(text);
  if (quoted.isNull()) {
    debug << text;
    return;
  }
  putQuotedForm(debug, quoted);
}

void putQuotedUtf8(QDebug& debug, const QByteArray& utf8) {
  const QString quoted = quotedAscii(utf8);
  if (quoted.isNull()) {
    debug << QString::fromUtf8(utf8);
    return;
  }
  putQuotedForm(debug, quoted);
}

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
  // The local encoding, as a text stream without a codec writes it.
  const QByteArray bytes = (lineText(type, message) + QLatin1Char('\n')).toLocal8Bit();
  {
    QMutexLocker locker(&lock);
    // The date is read anew: a line stamped just before midnight may land in the next day's file.
    appendToFile(currentFilePath(), bytes);
  }
  if (type == QtFatalMsg) {
    std::abort();
  }
}
