// The command reader against QJsonDocument: whatever the line, readCommand must find JSON where
// Qt does, and read the same object as Qt: the same method, the same kind of "param" and the same
// param string or string members, whether the line was read plainly or handed to Qt's parser.
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "command.h"
#include "commandlinecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
  Command command;
  const bool read = readCommand(line, command);
  const QString difference = differenceFromQt(read, command, line);
  if (!difference.isEmpty()) {
    std::fprintf(stderr, "read unlike Qt: %s\n", qPrintable(difference));
    std::abort();
  }
  return 0;
}
