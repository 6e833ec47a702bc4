// The daily log file, fed through the message handler directly.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>

#include <ctime>
#include <thread>
#include <vector>

#include "loghandler.h"

namespace {

// The stamp is 19 characters long, as in 2026-12-15 08:30:00; the encoding test relies on that
// length.
const QString kStamp = QStringLiteral(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");

class LogFileTest : public ::testing::Test {
 protected:
  // The log directory is global to the handler, so each test points it to its own temporary
  // folder. The slash is needed because the file name is appended without a separator.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    setLogDirectory(dir.path() + "/");
  }

  void log(QtMsgType type, const QString& text) {
    logMessageHandler(type, QMessageLogContext(), text);
  }

  // Lines of today's file (or of yesterday's when the test ran across midnight).
  QStringList lines() const {
    for (const QDate& day : {QDate::currentDate(), QDate::currentDate().addDays(-1)}) {
      QFile file(logFilePath(day));
      if (file.open(QIODevice::ReadOnly)) {
        QStringList all = QString::fromLocal8Bit(file.readAll()).split('\n');
        // Each line ends with a line feed, so the split leaves an empty piece at the end: "a\nb\n"
        // gives a, b and an empty string.
        all.removeLast();
        return all;
      }
    }
    return {};
  }

  QTemporaryDir dir;
};

// Anchoring makes the pattern cover the whole text, so anything extra before or after it fails.
bool matches(const QString& pattern, const QString& text) {
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

TEST_F(LogFileTest, WritesOneLinePerMessageInTheFormOfItsType) {
  // QtFatalMsg is left out because it ends the process; FatalMessageAbortsAfterItsLine covers it.
  const std::vector<std::pair<QtMsgType, QString>> forms = {
      {QtDebugMsg, ":"},
      {QtInfoMsg, R"(\[Info\]:)"},
      {QtWarningMsg, R"(\[Warning\]:)"},
      {QtCriticalMsg, R"(\[Critical\]:)"},
  };
  for (const auto& form : forms) {
    log(form.first, QStringLiteral("text ü %1").arg(form.first));
  }
  const QStringList written = lines();
  ASSERT_EQ(written.size(), int(forms.size()));
  for (size_t i = 0; i < forms.size(); ++i) {
    EXPECT_TRUE(matches(kStamp + forms[i].second + QStringLiteral("text ü %1").arg(forms[i].first),
                        written[int(i)]))
        << written[int(i)].toStdString();
  }
}

// Each line is written in the local encoding exactly as the whole line's text converts, whatever
// the encoding and the text (lone surrogates at its ends included).
TEST_F(LogFileTest, WritesTheLineInTheLocalEncoding) {
  // A lone surrogate at either end of a message would show a handler that converts the line in
  // pieces with a different result than converting it whole.
  const QString surrogateHigh(QChar(0xd800));
  const QString surrogateLow(QChar(0xdc00));
  const std::vector<QString> messages = {
      QString(),
      QStringLiteral("plain ASCII \"quoted\" \\ text"),
      QStringLiteral("ü 截图 😀 ¥"),
      QStringLiteral("ends high ") + surrogateHigh,
      surrogateLow + QStringLiteral(" starts low"),
      QStringLiteral("mid ") + surrogateHigh + QStringLiteral(" and ") + surrogateLow + "x",
      QString("nul") + QChar(0) + "inside",
      QStringLiteral("x").repeated(20000) + QStringLiteral("ü"),
  };
  QTextCodec* const previous = QTextCodec::codecForLocale();
  for (const char* name : {"UTF-8", "ISO-8859-1", "GB18030", "Shift_JIS"}) {
    QTextCodec* codec = QTextCodec::codecForName(name);
    ASSERT_NE(codec, nullptr) << name;
    QTextCodec::setCodecForLocale(codec);
    // Each codec gets its own folder, so that no file mixes encodings.
    const QString directory = dir.path() + "/" + name + "/";
    ASSERT_TRUE(QDir().mkpath(directory));
    setLogDirectory(directory);
    for (const QString& message : messages) {
      log(QtWarningMsg, message);
    }
    const QStringList files = QDir(directory).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << name;
    QFile file(directory + files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray expected;
    QByteArray written = file.readAll();
    for (const QString& message : messages) {
      // The time of writing is not known beforehand, so the stamp is taken from the file at the
      // point where the expected bytes so far end. If an earlier line had another length, the
      // stamp check below would fail.
      const QString stamp = QString::fromLatin1(written.mid(expected.size(), 19));
      ASSERT_TRUE(matches(kStamp, stamp)) << name << " " << stamp.toStdString();
      expected += codec->fromUnicode(stamp + "[Warning]:" + message + "\n");
    }
    EXPECT_EQ(written.size(), expected.size()) << name;
    EXPECT_TRUE(written == expected) << name;
  }
  QTextCodec::setCodecForLocale(previous);
  setLogDirectory(dir.path() + "/");
}

// The message brings one line feed and the handler adds its own, which makes two lines, the second
// without a stamp.
TEST_F(LogFileTest, MessageWithLineEndIsFollowedByAnEmptyLine) {
  log(QtDebugMsg, "main enter \n");
  const QStringList written = lines();
  ASSERT_EQ(written.size(), 2);
  EXPECT_TRUE(matches(kStamp + ":main enter ", written[0]));
  EXPECT_EQ(written[1], QString());
}

TEST(LogFileName, PutsTheNameDirectlyBehindTheDirectory) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"logs/", "logs/zefo_capture_20261215.log"},
      {"D:/data", "D:/datazefo_capture_20261215.log"},
      {"/var/log/zefo/", "/var/log/zefo/zefo_capture_20261215.log"},
  };
  for (const auto& entry : cases) {
    setLogDirectory(entry.first);
    EXPECT_EQ(logFilePath(QDate(2026, 12, 15)), entry.second);
  }
  // Restores the value that DefaultsToLogsFolder expects when both tests run in one process.
  setLogDirectory("logs/");
}

TEST(LogFileName, DefaultsToLogsFolder) {
  EXPECT_EQ(logDirectory(), "logs/");
}

TEST_F(LogFileTest, MissingDirectoryLosesTheLineQuietly) {
  // The folder is never created, and logging into it must neither create it nor keep later lines
  // from being written elsewhere.
  setLogDirectory(dir.path() + "/missing/");
  log(QtCriticalMsg, "lost");
  EXPECT_FALSE(QDir(dir.path() + "/missing").exists());
  setLogDirectory(dir.path() + "/");
  log(QtDebugMsg, "kept");
  EXPECT_EQ(lines().size(), 1);
}

// Switches the local time zone of the C library and puts the previous one back at the end.
class TimeZoneScope {
 public:
  // Remembers whether TZ was set at all, since an empty value and a missing one mean different
  // zones. Both members are read before use overwrites the variable.
  explicit TimeZoneScope(const QByteArray& zone)
      : hadZone(qEnvironmentVariableIsSet("TZ")), previous(qgetenv("TZ")) {
    use(zone);
  }
  ~TimeZoneScope() {
    if (hadZone) {
      use(previous);
    } else {
      qunsetenv("TZ");
      tzset();
    }
  }
  void use(const QByteArray& zone) {
    qputenv("TZ", zone);
    tzset();
  }

 private:
  bool hadZone;
  QByteArray previous;
};

// In these zone strings the sign counts westward: WEST+12 is 12 hours behind UTC and EAST-12 is 12
// ahead. At 10:00 UTC on the 15th the first line is stamped 22:00 on the 14th, the second 22:00 on
// the 15th.
TEST_F(LogFileTest, NextLineAfterTheDateChangedGoesToTheNewDaysFile) {
  {
    // Two zones a day apart: between the two lines the local date moves on, as at midnight.
    TimeZoneScope zone("WEST+12");
    log(QtDebugMsg, "first");
    zone.use("EAST-12");
    log(QtDebugMsg, "second");
  }
  // Sorting by name puts the earlier day first, because the date in the name runs from year to
  // day.
  const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 2);
  for (int i = 0; i < files.size(); ++i) {
    QFile file(dir.filePath(files[i]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString line = QString::fromLocal8Bit(file.readAll());
    EXPECT_TRUE(matches(kStamp + (i == 0 ? ":first\n" : ":second\n"), line));
    const QString day = line.left(10).remove('-');
    EXPECT_EQ(files[i], QStringLiteral("zefo_capture_%1.log").arg(day));
  }
}

TEST_F(LogFileTest, KeepsLinesWholeAcrossThreads) {
  const int threads = 8;
  const int perThread = 200;
  std::vector<std::thread> writers;
  for (int t = 0; t < threads; ++t) {
    writers.emplace_back([this, t] {
      for (int i = 0; i < perThread; ++i) {
        // Repeating the text 20 times makes long lines, in which a mix of two threads would break
        // the pattern below. Eight threads with 200 messages each give 1600 lines.
        log(QtWarningMsg, QStringLiteral("thread %1 message %2 ").arg(t).arg(i).repeated(20));
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }
  const QStringList written = lines();
  ASSERT_EQ(written.size(), threads * perThread);
  for (const QString& line : written) {
    ASSERT_TRUE(matches(kStamp + R"(\[Warning\]:(thread \d message \d+ ){20})", line))
        << line.toStdString();
  }
}

TEST_F(LogFileTest, FatalMessageAbortsAfterItsLine) {
  log(QtDebugMsg, "before");
  // The statement runs in a child process that writes to the same file, so the parent can read the
  // line afterwards. The empty pattern accepts any error output.
  EXPECT_DEATH(log(QtFatalMsg, "the end"), "");
  const QStringList written = lines();
  ASSERT_EQ(written.size(), 2);
  EXPECT_TRUE(matches(kStamp + R"(\[Fatal\]:the end)", written.last()));
}

}  // namespace
