/*
 * Runs snapHost as a child process and drives one capture over its local socket, with one JSON
 * object per line in each direction. runCapture parses the options, starts the host, connects,
 * sends "keep" and "capture", waits for "captureOk", and then switches the language or holds if
 * asked. Once connected, the run ends in endHost, which sends "kill" and passes on the exit code
 * that reportCapture chose. No event loop runs here, so the code relies on the blocking waitFor
 * calls to move the socket and the process along.
 */
#include "capture_command.h"

#include "sim_common.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

namespace sim {
namespace {

// The host gets this long to open its socket; connectToHost gives up sooner if the host exits.
constexpr int kConnectTimeoutMs = 15000;
// Shortest gap between two "keep" commands while readReplies waits. It waits in slices of 250 ms,
// so a command can go out a little later than this.
constexpr int kKeepIntervalMs = 2000;
// Limits the wait for the host to start as well as the waits for it to end, both after "kill" and
// after a forced stop.
constexpr int kExitTimeoutMs = 10000;

constexpr int kEditTimeoutS = 600;  // a person marks the capture up

struct CaptureOptions {
  // The process id keeps runs apart: the suffix also goes into the socket name and the default PNG
  // name, so two runs at once do not share either.
  QString suffix = QStringLiteral("sim%1").arg(QCoreApplication::applicationPid());
  QString out;
  QString save;
  QString lang = QStringLiteral("chinese");
  QString switch_lang;
  QString log_dir;
  bool edit = false;
  int timeout_s = 60;
  int hold_s = 0;
};

// Reads the options; returns true to go on, or false with the exit code to end with.
bool parseOptions(const QStringList& args, CaptureOptions* o, int* exit_code) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Starts snapHost as the messenger does, asks it for one capture over its socket, prints\n"
      "every reply and ends it with \"kill\"."));
  const QCommandLineOption suffix(QStringLiteral("suffix"),
                                  QStringLiteral("snapHost's instance suffix."),
                                  QStringLiteral("S"), o->suffix);
  const QCommandLineOption out(QStringLiteral("out"),
                               QStringLiteral("Capture path (default: a PNG in the temp folder)."),
                               QStringLiteral("PATH"));
  const QCommandLineOption save(QStringLiteral("save"),
                                QStringLiteral("Save path: where the capture is copied."),
                                QStringLiteral("PATH"));
  const QCommandLineOption lang(QStringLiteral("lang"),
                                QStringLiteral("Start-up language: chinese or english."),
                                QStringLiteral("LANG"), o->lang);
  const QCommandLineOption switch_lang(
      QStringLiteral("switch-lang"),
      QStringLiteral("Sends \"changeLang\" with WORD after the capture."), QStringLiteral("WORD"));
  const QCommandLineOption log_dir(QStringLiteral("log-dir"),
                                   QStringLiteral("snapHost's log folder (default: a new one)."),
                                   QStringLiteral("DIR"));
  const QCommandLineOption edit(
      QStringLiteral("edit"),
      QStringLiteral("Opens the capture editor (type 2) instead of grabbing the whole desktop."));
  const QCommandLineOption timeout(
      QStringLiteral("timeout"),
      QStringLiteral("Seconds to wait for the result (default 60; %1 with --edit).")
          .arg(kEditTimeoutS),
      QStringLiteral("SECONDS"));
  const QCommandLineOption hold(
      QStringLiteral("hold"),
      QStringLiteral("Keeps snapHost running SECONDS after the result before \"kill\", so a "
                     "pinned capture stays on screen that long (default 0)."),
      QStringLiteral("SECONDS"), QStringLiteral("0"));
  parser.addOptions({suffix, out, save, lang, switch_lang, log_dir, edit, timeout, hold});
  if (!parseCommandLine(&parser, QStringLiteral("capture"), args, exit_code))
    return false;
  o->suffix = parser.value(suffix);
  o->out = parser.value(out);
  o->save = parser.value(save);
  o->lang = parser.value(lang);
  o->switch_lang = parser.value(switch_lang);
  o->log_dir = parser.value(log_dir);
  o->edit = parser.isSet(edit);
  // Must come before --timeout is read, so that an explicit value wins: --edit alone gives 600 s,
  // --edit with --timeout 30 gives 30 s.
  if (o->edit)
    o->timeout_s = kEditTimeoutS;
  // Stays true when --timeout is absent, so the default passes the check below; toInt clears it
  // for text such as "abc".
  bool number = true;
  if (parser.isSet(timeout))
    o->timeout_s = parser.value(timeout).toInt(&number);
  bool hold_number = true;
  o->hold_s = parser.value(hold).toInt(&hold_number);
  QString error;
  if (!parser.positionalArguments().isEmpty())
    error = QStringLiteral("unexpected argument for capture: %1")
                .arg(parser.positionalArguments().first());
  else if (o->lang != "chinese" && o->lang != "english")
    error = QStringLiteral("--lang must be chinese or english, not \"%1\"").arg(o->lang);
  else if (!number || o->timeout_s <= 0)
    error = QStringLiteral("--timeout must be a positive number of seconds");
  else if (!hold_number || o->hold_s < 0)
    error = QStringLiteral("--hold must be a number of seconds, 0 or more");
  if (error.isEmpty())
    return true;
  complain(error);
  *exit_code = kUsage;
  return false;
}

// The folder and the name are joined without a separator, so log_dir has to end with one:
// "/tmp/a/" gives "/tmp/a/zefo_capture_" and then the day as eight digits.
QString logFileOf(const QString& log_dir) {
  return QStringLiteral("%1zefo_capture_%2.log")
      .arg(log_dir, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

void send(QLocalSocket* socket, const QString& method, const QJsonValue& param) {
  const QJsonObject command{{"method", method}, {"param", param}};
  // The newline marks the end of a command. Compact JSON has no line breaks of its own and escapes
  // those inside strings, so none can appear earlier in the line.
  const QByteArray line = QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n';
  socket->write(line);
  // Gives the bytes up to 5 s to leave now, as no event loop would send them later.
  socket->waitForBytesWritten(5000);
  say("-> " + QString::fromUtf8(line.trimmed()));
}

// Retries until the host listens, since the socket does not exist right after the process starts.
// Returns false on time-out or once the host has exited; the caller tells the two apart by the
// host's state.
bool connectToHost(QLocalSocket* socket, const QString& name, QProcess* host) {
  Progress progress(name);
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kConnectTimeoutMs) {
    socket->connectToServer(name);
    if (socket->waitForConnected(200))
      return true;
    if (host->state() == QProcess::NotRunning)
      return false;
    // Serves as the pause between attempts and also lets QProcess notice an exit, which the state
    // check in the next round depends on. It returns early if the host ends.
    host->waitForFinished(200);
    progress.tick();
  }
  return false;
}

// Describes the image at |path| in one line: size and bytes, or why it is not there.
QString describeImage(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile())
    return QStringLiteral("%1 (missing!)").arg(path);
  // The size comes from the reader without decoding the whole picture; a file it cannot read as an
  // image shows as -1 x -1.
  const QSize size = QImageReader(path).size();
  return QStringLiteral("%1 (%2 x %3 %4, %5 bytes)")
      .arg(path)
      .arg(size.width())
      .arg(size.height())
      .arg(QString::fromLatin1(QImageReader::imageFormat(path)).toUpper())
      .arg(info.size());
}

// Prints the host's reply lines for up to `seconds`, keeping it alive meanwhile. With `until`,
// stops at the first reply of that method and returns its param object; otherwise, or on time-out,
// returns an empty object.
QJsonObject readReplies(QLocalSocket* socket,
                        int seconds,
                        const QString& until,
                        Progress* progress) {
  QElapsedTimer clock, since_keep;
  clock.start();
  since_keep.start();
  // With 0 seconds the body never runs, and a dropped connection ends the wait early. The clock is
  // checked only between rounds, so the call can overrun by about one wait.
  while (clock.elapsed() < seconds * 1000 && socket->state() == QLocalSocket::ConnectedState) {
    // A partial line also counts as data: the inner loop then finds nothing to read, and the next
    // round waits for the rest.
    if (!socket->canReadLine() && !socket->waitForReadyRead(250)) {
      if (since_keep.elapsed() >= kKeepIntervalMs) {
        send(socket, QStringLiteral("keep"), QJsonObject());
        since_keep.restart();
      }
      if (progress)
        progress->tick();
      continue;
    }
    while (socket->canReadLine()) {
      const QByteArray line = socket->readLine().trimmed();
      say("<- " + QString::fromUtf8(line));
      // A line that is not a JSON object gives an empty object here, so it is printed but matches
      // no method.
      const QJsonObject reply = QJsonDocument::fromJson(line).object();
      // Returns at once, leaving later lines in the socket's buffer, where a following readReplies
      // can still print them.
      if (!until.isEmpty() && reply.value("method").toString() == until)
        return reply.value("param").toObject();
    }
  }
  return QJsonObject();
}

// The captureOk's param object, or an empty object on time-out.
QJsonObject awaitCaptureOk(QLocalSocket* socket, int timeout_s) {
  Progress progress(QStringLiteral("the capture result"));
  return readReplies(socket, timeout_s, QStringLiteral("captureOk"), &progress);
}

// Lets the host run for hold_s seconds more, printing what it sends meanwhile.
void holdHost(QLocalSocket* socket, int hold_s) {
  if (hold_s > 0)
    say(QStringLiteral("holding snapHost for %1 s").arg(hold_s));
  // An empty method name matches nothing, so this runs for the full time and sends "keep" as it
  // goes; 0 seconds returns at once.
  readReplies(socket, hold_s, QString(), nullptr);
}

// Turns the reply into the exit code. An empty object stands for no reply, which covers a lost
// connection as well as a time-out. After that "ret" alone decides; a missing file shows only in
// the printed text.
int reportCapture(const QJsonObject& result, const CaptureOptions& o) {
  if (result.isEmpty()) {
    complain(QStringLiteral("no captureOk within %1 s").arg(o.timeout_s));
    return kTimedOut;
  }
  const QString ret = result.value("ret").toString();
  // Compares text: the host has to send the string "0", because toString gives an empty string for
  // a JSON number and that counts as a failure.
  if (ret != "0") {
    say(QStringLiteral("capture failed: ret %1, error: %2")
            .arg(ret, result.value("error").toString(QStringLiteral("(none given)"))));
    return kJobFailed;
  }
  say("capture saved: " + describeImage(result.value("capturepath").toString()));
  if (!o.save.isEmpty())
    say("copy saved:    " + describeImage(o.save));
  return kOk;
}

// Asks the host to quit and hands job_result through if it does. The host's own exit code is only
// printed. A host that has to be stopped by force replaces the job's result with kTimedOut, even
// after a good capture.
int endHost(QLocalSocket* socket, QProcess* host, const QString& log_dir, int job_result) {
  send(socket, QStringLiteral("kill"), QJsonObject());
  if (!host->waitForFinished(kExitTimeoutMs)) {
    complain(QStringLiteral("snapHost did not exit after \"kill\"; stopping it"));
    host->kill();
    host->waitForFinished(kExitTimeoutMs);
    return kTimedOut;
  }
  say(QStringLiteral("snapHost exited with code %1; its log: %2")
          .arg(host->exitCode())
          .arg(QDir::cleanPath(QFileInfo(logFileOf(log_dir)).absoluteFilePath())));
  return job_result;
}

}  // namespace

int runCapture(const QStringList& args) {
  CaptureOptions o;
  int exit_code = kOk;
  if (!parseOptions(args, &o, &exit_code))
    return exit_code;
  const QString program = findProgram(QStringLiteral("snapHost"));
  if (program.isEmpty())
    return kProgramNotFound;
  if (o.log_dir.isEmpty()) {
    // The folder outlives this object because automatic removal is off. path() has no slash at its
    // end, so one is added for logFileOf.
    QTemporaryDir logs(QDir::temp().filePath(QStringLiteral("zefo-sim-logs-XXXXXX")));
    logs.setAutoRemove(false);  // the log stays for the user to read
    o.log_dir = logs.path() + QLatin1Char('/');
  }
  if (o.out.isEmpty())
    o.out = QDir::temp().filePath(o.suffix + QStringLiteral(".png"));

  QProcess host;
  host.setProcessChannelMode(QProcess::ForwardedChannels);
  // The arguments go by position: suffix, language as "0" for chinese or "1" for english, then the
  // log folder.
  host.start(program, {o.suffix, o.lang == "chinese" ? "0" : "1", o.log_dir});
  if (!host.waitForStarted(kExitTimeoutMs)) {
    complain(QStringLiteral("cannot start %1: %2").arg(program, host.errorString()));
    return kProgramNotFound;
  }
  say(QStringLiteral("started snapHost (pid %1): suffix %2, language %3, log directory %4")
          .arg(host.processId())
          .arg(o.suffix, o.lang, o.log_dir));

  // Has to match the name the host listens on, built from the suffix it was started with: "sim42"
  // gives "capture_serversim42".
  const QString server = QStringLiteral("capture_server") + o.suffix;
  QLocalSocket socket;
  if (!connectToHost(&socket, server, &host)) {
    complain(QStringLiteral("socket %1 never appeared (snapHost %2)")
                 .arg(server, host.state() == QProcess::NotRunning
                                  ? QStringLiteral("exited with code %1").arg(host.exitCode())
                                  : QStringLiteral("still running")));
    host.kill();
    host.waitForFinished(kExitTimeoutMs);
    return kTimedOut;
  }
  say("connected to " + server);

  send(&socket, QStringLiteral("keep"), QJsonObject());
  // The values are strings, numbers included; "captype" is "2" for the editor and "1" for the
  // whole desktop. "capsavepath" is added only when --save was given.
  QJsonObject param{{"cappath", o.out},
                    {"captype", o.edit ? "2" : "1"},
                    {"capsid", o.suffix},
                    {"capsessiontype", "0"}};
  if (!o.save.isEmpty())
    param.insert("capsavepath", o.save);
  send(&socket, QStringLiteral("capture"), param);
  if (o.edit)
    say(
        QStringLiteral("the capture editor is open: drag a region, mark it up, Enter finishes, "
                       "Esc cancels"));
  // The result is kept rather than returned, so that the language switch, the hold and the "kill"
  // still take place after a failed capture.
  const int result = reportCapture(awaitCaptureOk(&socket, o.timeout_s), o);
  if (!o.switch_lang.isEmpty()) {
    send(&socket, QStringLiteral("changeLang"), o.switch_lang);
    say(QStringLiteral("language switched to %1").arg(o.switch_lang));
  }
  holdHost(&socket, o.hold_s);
  return endHost(&socket, &host, o.log_dir, result);
}

}  // namespace sim
