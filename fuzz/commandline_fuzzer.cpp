// The plain command reader against QJsonDocument: whatever line the reader takes, Qt must read
// as the same object, with the same method, the same kind of "param" and the same param string or
// members. A line the reader declines goes to Qt in snapHost, so only taken lines are compared.
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "command.h"
#include "commandlinecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
  CommandLine plain;
  if (plain.read(line)) {
    const QString difference = differenceFromQt(plain, line);
    if (!difference.isEmpty()) {
      std::fprintf(stderr, "read unlike Qt: %s\n", qPrintable(difference));
      std::abort();
    }
  }
  return 0;
}
