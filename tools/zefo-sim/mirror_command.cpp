/*
 * Runs castprobe as a child process for a set time, with its library path pointing at the
 * recording SDK, then prints the calls found in the trace file and what castprobe printed. The
 * environment carries everything the SDK needs, so it is complete before the start. The trace is
 * read after the wait and the stop, while its temporary directory still exists. A castprobe that
 * is still running when the time is up counts as success; one that ends earlier is a failed job.
 */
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

// Limits two waits: the one for the process to start and the one for it to end after terminate().
constexpr int kStopTimeoutMs = 5000;

struct MirrorOptions {
  int seconds = 3;
  QString results;  // "Call=code,..." for the recording SDK
  QStringList probe_args;
};

// Reads the options; returns true to go on, or false with the exit code to end with.
bool parseOptions(const QStringList& args, MirrorOptions* o, int* exit_code) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Runs castprobe against the recording SDK and prints the calls it made."));
  // The default value comes from MirrorOptions, but the help text spells out 3, so the two must
  // change together.
  const QCommandLineOption seconds(QStringLiteral("seconds"),
                                   QStringLiteral("How long castprobe mirrors (default 3)."),
                                   QStringLiteral("N"), QString::number(o->seconds));
  const QCommandLineOption results(
      QStringLiteral("sdk-results"),
      QStringLiteral("Result codes the recording SDK answers, as \"Call=code,...\"."),
      QStringLiteral("LIST"));
  parser.addOptions({seconds, results});
  // castprobe's arguments may look like options ("-1"): from the first of them on, every word
  // is castprobe's.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  parser.addPositionalArgument(
      QStringLiteral("ARGS"),
      QStringLiteral("castprobe's arguments: APPID PINCODE USERID MAPSERVERIP PORT ENTERPRISE "
                     "VISITOR."),
      QStringLiteral("APPID PINCODE USERID MAPSERVERIP PORT ENTERPRISE VISITOR"));
  if (!parseCommandLine(&parser, QStringLiteral("mirror"), args, exit_code))
    return false;
  bool number = false;
  // Text such as "abc" or "2.5" leaves |number| false; "0" and "-5" convert but fail the range
  // test below.
  o->seconds = parser.value(seconds).toInt(&number);
  o->results = parser.value(results);
  o->probe_args = parser.positionalArguments();
  if (number && o->seconds > 0)
    return true;
  complain(QStringLiteral("--seconds must be a positive number"));
  *exit_code = kUsage;
  return false;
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
    // Lines that start with '#' are marks of the SDK, not calls, so a trace with nothing else
    // prints nothing.
    if (!line.startsWith(QLatin1Char('#')))
      say("   castprobe -> SDK: " + line);
  }
}

}  // namespace

int runMirror(const QStringList& args) {
  MirrorOptions o;
  int exit_code = kOk;
  if (!parseOptions(args, &o, &exit_code))
    return exit_code;
  const QString program = findProgram(QStringLiteral("castprobe"));
  if (program.isEmpty())
    return kProgramNotFound;
  if (!QFileInfo::exists(recordingSdkDir() + QStringLiteral("/libvantucore.so"))) {
    complain(QStringLiteral("the recording SDK is not built: %1").arg(recordingSdkDir()));
    return kProgramNotFound;
  }
  // Deleted with its contents on return. |probe| is declared later and so destroyed first, which
  // ends a child that is still alive before its trace directory goes.
  QTemporaryDir scratch;
  const QString trace = scratch.filePath(QStringLiteral("sdk-calls.txt"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Replaces an inherited library path, for the child only; the other variables pass through.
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
    // Gives castprobe time to react to the request to end, so that its last calls and output are
    // there to be read below.
    probe.waitForFinished(kStopTimeoutMs);
  }
  reportTrace(trace);
  const QString output = QString::fromLocal8Bit(probe.readAll()).trimmed();
  if (!output.isEmpty())
    say("   castprobe printed: " + output);
  if (ended) {
    // An exit status keeps only 8 bits: a castprobe that returns -1 arrives as 255, and the cast
    // shows -1 again.
    say(QStringLiteral("castprobe ended by itself with exit code %1: mirroring did not start")
            .arg(static_cast<signed char>(probe.exitCode())));
    // Even exit code 0 lands here, because ending early is itself the failure.
    return kJobFailed;
  }
  say(QStringLiteral("castprobe was still mirroring after %1 s; stopped it").arg(o.seconds));
  return kOk;
}

}  // namespace sim
