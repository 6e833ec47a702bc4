#include "mirror_command.h"

#include "sim_common.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace sim {
namespace {

constexpr int kStopTimeoutMs = 5000;

struct MirrorOptions {
  int seconds = 3;
  QString results;  // "Call=code,..." for the recording SDK
  QStringList probe_args;
};

bool parseOptions(const QStringList& args, MirrorOptions* o, QString* error) {
  ArgReader reader(args);
  while (!reader.atEnd()) {
    const QString arg = reader.next();
    QString value;
    if (arg == "--seconds" || arg == "--sdk-results") {
      if (!reader.value(arg, &value, error))
        return false;
      if (arg == "--seconds")
        o->seconds = value.toInt();
      else
        o->results = value;
    } else {
      o->probe_args << arg;
    }
  }
  if (o->seconds <= 0) {
    *error = QStringLiteral("--seconds must be a positive number");
    return false;
  }
  return true;
}

// Where the recording build of the SDK lies; castprobe picks it up through the library path.
QString recordingSdkDir() {
  return QDir(QCoreApplication::applicationDirPath())
      .absoluteFilePath(QStringLiteral("../lib/vantucore-scripted"));
}

// The recording SDK marks its trace when it is loaded, so a missing trace means castprobe did
// not run against it.
void reportTrace(const QString& path) {
  QFile trace(path);
  if (!trace.open(QIODevice::ReadOnly)) {
    complain(
        QStringLiteral("castprobe did not load the recording SDK from %1").arg(recordingSdkDir()));
    return;
  }
  while (!trace.atEnd()) {
    const QString line = QString::fromUtf8(trace.readLine()).trimmed();
    if (!line.startsWith(QLatin1Char('#')))
      say("   castprobe -> SDK: " + line);
  }
}

}  // namespace

int runMirror(const QStringList& args) {
  MirrorOptions o;
  QString error;
  if (!parseOptions(args, &o, &error)) {
    complain(error);
    return kUsage;
  }
  const QString program = findProgram(QStringLiteral("castprobe"));
  if (program.isEmpty())
    return kProgramNotFound;
  if (!QFileInfo::exists(recordingSdkDir() + QStringLiteral("/libvantucore.so"))) {
    complain(QStringLiteral("the recording SDK is not built: %1").arg(recordingSdkDir()));
    return kProgramNotFound;
  }
  QTemporaryDir scratch;
  const QString trace = scratch.filePath(QStringLiteral("sdk-calls.txt"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LD_LIBRARY_PATH"), recordingSdkDir());
  env.insert(QStringLiteral("VANTU_TRACE"), trace);
  env.insert(QStringLiteral("VANTU_DATA"), QStringLiteral("1,1920,1080"));
  if (!o.results.isEmpty())
    env.insert(QStringLiteral("VANTU_RESULTS"), o.results);

  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.setProcessChannelMode(QProcess::MergedChannels);
  probe.start(program, o.probe_args);
  if (!probe.waitForStarted(kStopTimeoutMs)) {
    complain(QStringLiteral("cannot start %1: %2").arg(program, probe.errorString()));
    return kProgramNotFound;
  }
  say(QStringLiteral("started castprobe (pid %1) with %2 argument(s); watching it for %3 s")
          .arg(probe.processId())
          .arg(o.probe_args.size())
          .arg(o.seconds));
  const bool ended = probe.waitForFinished(o.seconds * 1000);
  if (!ended) {
    probe.terminate();
    probe.waitForFinished(kStopTimeoutMs);
  }
  reportTrace(trace);
  const QString output = QString::fromLocal8Bit(probe.readAll()).trimmed();
  if (!output.isEmpty())
    say("   castprobe printed: " + output);
  if (ended) {
    say(QStringLiteral("castprobe ended by itself with exit code %1: mirroring did not start")
            .arg(static_cast<signed char>(probe.exitCode())));
    return kJobFailed;
  }
  say(QStringLiteral("castprobe was still mirroring after %1 s; stopped it").arg(o.seconds));
  return kOk;
}

}  // namespace sim
