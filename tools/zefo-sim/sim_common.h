// Pieces every zefo-sim command shares: exit codes, argument reading, locating the programs
// it drives and printing what happens.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace sim {

// Exit codes of zefo-sim; each names what went wrong so scripts can tell the cases apart.
enum ExitCode {
  kOk = 0,
  kJobFailed = 1,        // the program ran but did not do its job (page error, failed capture)
  kUsage = 2,            // bad command line, bad JSON, missing input file
  kProgramNotFound = 3,  // the program to drive does not exist or cannot be started
  kTimedOut = 4,         // the program never answered (socket never appeared, no reply)
};

// Reads a command's options with |parser|, which holds them; |args| are the words after the
// command's name. Adds --help, which prints the command's help. Returns true to go on; otherwise
// |exit_code| tells how to end: kOk after the help, kUsage after an error (said on stderr).
bool parseCommandLine(QCommandLineParser* parser,
                      const QString& command,
                      const QStringList& args,
                      int* exit_code);

// Full path of a program built beside zefo-sim (build/bin); empty, after saying why, when it
// is not there.
QString findProgram(const QString& name);

// One line on standard output, flushed at once so that a reader sees events as they happen.
void say(const QString& line);
// One line on standard error.
void complain(const QString& line);

// Prints "waiting for <what> ..." with the elapsed seconds, at most once a second.
class Progress {
 public:
  explicit Progress(QString what);
  void tick();

 private:
  QString what_;
  qint64 started_ms_;
  qint64 last_report_s_ = 0;
};

}  // namespace sim
