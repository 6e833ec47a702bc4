// zefo-sim plays the messenger's side of every channel of the three auxiliary programs, so
// they can be seen at work without the messenger.
#include "capture_command.h"
#include "mirror_command.h"
#include "page_command.h"
#include "sim_common.h"

#include <QCoreApplication>

namespace {

// Printed on request and also after a bad command, so a new command or exit code has to be added
// here too.
const char kUsageText[] =
    "usage:\n"
    "  zefo-sim page FILE.js [--answer NAME=JSON]... [--call-function NAME=ARGS_JSON]...\n"
    "                        [--focus editable|plain|none]...\n"
    "  zefo-sim capture [--edit] [--suffix S] [--out PATH] [--save PATH]\n"
    "                   [--lang chinese|english] [--switch-lang WORD] [--log-dir DIR]\n"
    "                   [--timeout SECONDS] [--hold SECONDS]\n"
    "  zefo-sim mirror [--seconds N] [--sdk-results LIST]\n"
    "                  APPID PINCODE USERID MAPSERVERIP PORT ENTERPRISE VISITOR\n"
    "  zefo-sim COMMAND --help    the options of one command\n"
    "exit codes: 0 done, 1 the program failed its job, 2 bad command line or input,\n"
    "            3 program not found, 4 timed out\n";

}  // namespace

// Splits off the first word as the command and passes on only what follows: "capture --edit" calls
// runCapture with just "--edit". The command's return value becomes the exit code.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const QString command = args.isEmpty() ? QString() : args.takeFirst();
  if (command == "page")
    return sim::runPage(args);
  if (command == "capture")
    return sim::runCapture(args);
  if (command == "mirror")
    return sim::runMirror(args);
  // Only a leading --help lands here; after a command name it stays in args for that command to
  // handle.
  if (command == "--help" || command == "-h") {
    sim::say(QString::fromLatin1(kUsageText).trimmed());
    return sim::kOk;
  }
  // An empty command line gets here too, as the command is then an empty string that matches no
  // name above.
  sim::complain(command.isEmpty() ? QStringLiteral("no command given")
                                  : QStringLiteral("unknown command: %1").arg(command));
  fputs(kUsageText, stderr);
  return sim::kUsage;
}
