/*
 * Gives the commands one way to read options, find the programs they drive and print. Errors go to
 * stderr under the tool's name and events to stdout, both flushed line by line. Failures are
 * reported here, so callers only have to pass on an exit code.
 */
#include "sim_common.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <cstdio>

namespace sim {

bool parseCommandLine(QCommandLineParser* parser,
                      const QString& command,
                      const QStringList& args,
                      int* exit_code) {
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help."));
  parser->addOption(help);
  // Options take their values as the next word or after "=", and never bundle single letters.
  parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // parse() skips its first word as the program's name, hence the extra one in front. Unlike
  // process(), it returns on an error instead of ending the program.
  if (!parser->parse(QStringList{QStringLiteral("zefo-sim ") + command} + args)) {
    complain(QStringLiteral("%1: %2 (see zefo-sim %1 --help)").arg(command, parser->errorText()));
    *exit_code = kUsage;
    return false;
  }
  if (parser->isSet(help)) {
    // Qt names the program in the usage line; the command belongs there too.
    QString text = parser->helpText().trimmed();
    const QString program = QCoreApplication::arguments().value(0);
    text.replace(text.indexOf(program), program.size(), QStringLiteral("zefo-sim ") + command);
    say(text);
    *exit_code = kOk;
    return false;
  }
  return true;
}

QString findProgram(const QString& name) {
  const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
  const QFileInfo info(path);
  // Also rejects a directory or a file without execute permission.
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
  // Whole seconds are compared: after a report at 1 s, a tick at 2400 ms prints 2 and one at 2900
  // ms is silent. Nothing is printed in the first second, and seconds without a tick are skipped.
  if (elapsed_s > last_report_s_) {
    last_report_s_ = elapsed_s;
    say(QStringLiteral("   ... waiting for %1 (%2 s)").arg(what_).arg(elapsed_s));
  }
}

}  // namespace sim
