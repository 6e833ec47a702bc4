#include "capturewriter.h"

#include <QFile>

namespace shotengine {
namespace {

// Qt's PNG quality 80 is zlib level 1: screenshots hold large flat areas that the fastest level
// already compresses well, and the user waits for the file after pressing Enter.
constexpr int kPngQuality = 80;

bool copyReplacing(const QString& from, const QString& to) {
  QFile::remove(to);
  return QFile::copy(from, to);
}

}  // namespace

WriteResult writeCapture(const QImage& image, const QString& capturePath, const QString& savePath) {
  if (!image.save(capturePath, "PNG", kPngQuality)) {
    return {WriteResult::WriteFailed, QStringLiteral("cannot write ") + capturePath};
  }
  if (!savePath.isEmpty() && !copyReplacing(capturePath, savePath)) {
    return {WriteResult::SaveFailed, QStringLiteral("cannot copy to ") + savePath};
  }
  return {WriteResult::Written, QString()};
}

}  // namespace shotengine
