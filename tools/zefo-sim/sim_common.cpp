#include "sim_common.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <cstdio>

namespace sim {

bool ArgReader::value(const QString& option, QString* out, QString* error) {
  if (atEnd()) {
    *error = QStringLiteral("%1 needs a value").arg(option);
    return false;
  }
  *out = next();
  return true;
}

QString findProgram(const QString& name) {
  const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
  const QFileInfo info(path);
  if (!info.isFile() || !info.isExecutable()) {
    complain(QStringLiteral("program not found: %1 (build it first: scripts/test)").arg(path));
    return QString();
  }
  return path;
}

void say(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void complain(const QString& line) {
  std::fputs(("zefo-sim: " + line).toUtf8().constData(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

Progress::Progress(QString what)
    : what_(std::move(what)), started_ms_(QDateTime::currentMSecsSinceEpoch()) {}

void Progress::tick() {
  const qint64 elapsed_s = (QDateTime::currentMSecsSinceEpoch() - started_ms_) / 1000;
  if (elapsed_s > last_report_s_) {
    last_report_s_ = elapsed_s;
    say(QStringLiteral("   ... waiting for %1 (%2 s)").arg(what_).arg(elapsed_s));
  }
}

}  // namespace sim
