/*
 * Runs xclip as a child process and spins the event loop until it exits; after 30 seconds it is
 * killed and the result is a null string.
 */
#include "xclip.h"

#include <QProcess>
#include <QTest>

namespace shotest {

QString clipboardThroughXclip() {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"),
              {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
  if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 30000)) {
    xclip.kill();
    xclip.waitForFinished();
    return QString();
  }
  return QString::fromUtf8(xclip.readAllStandardOutput());
}

}  // namespace shotest
