/*
 * Runs xclip as a separate process to read the X clipboard and decodes what it prints as UTF-8
 * text or as a PNG.
 */
#include "xclip.h"

#include <QProcess>
#include <QTest>

namespace shotest {
namespace {

// What xclip writes out of the clipboard in `target`'s form (none: text).
QByteArray throughXclip(const QStringList& target) {
  QProcess xclip;
  xclip.start(
      QStringLiteral("xclip"),
      QStringList{QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")} +
          target);
  // An xclip that cannot start is also NotRunning, so that case ends the wait at once with empty
  // output.
  if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 30000)) {
    xclip.kill();
    xclip.waitForFinished();
    return QByteArray();
  }
  return xclip.readAllStandardOutput();
}

}  // namespace

QString clipboardThroughXclip() {
  return QString::fromUtf8(throughXclip({}));
}

QImage clipboardImageThroughXclip() {
  return QImage::fromData(throughXclip({QStringLiteral("-t"), QStringLiteral("image/png")}), "PNG");
}

}  // namespace shotest
