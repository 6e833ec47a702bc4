#ifndef RELIABILITY_HOSTPROCESS_H
#define RELIABILITY_HOSTPROCESS_H

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The test-only snapHost whose engine answers every capture at once, run as a process in a
// folder of its own with its log directory "logs/" there. Killed on destruction if still running.
class HostProcess {
 public:
  HostProcess();
  ~HostProcess();

  // Starts the host and waits until its server listens; false if it did not within 20 s.
  bool start();
  QString serverName() const { return QStringLiteral("capture_server") + suffix; }
  QString logDir() const { return work.path() + QStringLiteral("/logs/"); }
  bool running() const { return process.state() == QProcess::Running; }
  qint64 pid() const { return process.processId(); }
  // Resident memory in KiB, now and at its peak so far, from /proc; -1 when unknown.
  long residentKiB() const { return statusKiB("VmRSS"); }
  long peakResidentKiB() const { return statusKiB("VmHWM"); }
  // The number of descriptors the process holds open.
  int openDescriptors() const;
  // Every line of every log file written so far.
  QStringList logLines() const;
  // Sends "kill" and waits for the exit; true when the process ended normally with code 0.
  bool stop();

 private:
  long statusKiB(const char* field) const;

  QTemporaryDir work;
  QString suffix;
  QProcess process;
};

// A blocking messenger-side connection, usable from any thread.
class LineClient {
 public:
  bool connectTo(const QString& name);
  bool send(const QByteArray& bytes);
  // The next reply line without its CR LF, or a null array when none came within the limit
  // (generous: under the sanitizers the host runs many times slower).
  QByteArray readLine(int limitMs = 180000);
  void close();

 private:
  QLocalSocket socket;
};

// A "capture" command line whose capture path is `path`.
QByteArray captureLine(const QString& path);

// Sends "keep" and a capture with a fresh path and reads the answer; true when the "captureOk"
// for that path came back as the next line.
bool answersCapture(LineClient& client, const QString& path);

#endif  // RELIABILITY_HOSTPROCESS_H
