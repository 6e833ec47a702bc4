#include "core/capturewriter.h"

#include "core/deflatepng.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <functional>
#include <optional>

namespace shotengine {
namespace {

// A copy is made in pieces of this size, so a large capture is never held in memory.
constexpr qint64 kCopyPiece = 256 * 1024;

// Writes a file's content to a device; returns why it failed, or an empty string.
using Content = std::function<QString(QIODevice&)>;

// Files are opened unbuffered, so each write reaches the system at once and is checked there
// (a buffered QFileDevice flushes its last bytes unchecked when QSaveFile commits); a short
// write is followed by one for the rest, which then fails with the system's reason ("No space
// left on device").
QString writeAll(QIODevice& target, const QByteArray& bytes) {
  for (qint64 done = 0; done < bytes.size();) {
    const qint64 written = target.write(bytes.constData() + done, bytes.size() - done);
    if (written <= 0) {
      return target.errorString();
    }
    done += written;
  }
  return QString();
}

QString writeWhole(const QString& path, const Content& content) {
  const QFileInfo target(path);
  if (target.exists() && !target.isFile() && !target.isDir()) {
    // A device or a pipe cannot be replaced by a file: it gets the bytes themselves.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
      return file.errorString();
    }
    return content(file);
  }
  // Until commit() the bytes go to a temporary file beside the target; the QSaveFile removes
  // it when it goes without a commit.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return file.errorString();
  }
  const QString error = content(file);
  if (!error.isEmpty()) {
    return error;
  }
  return file.commit() ? QString() : file.errorString();
}

QString copyWhole(const QString& from, const QString& to) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) {
    return source.errorString();
  }
  return writeWhole(to, [&source](QIODevice& target) {
    while (!source.atEnd()) {
      const QByteArray piece = source.read(kCopyPiece);
      if (piece.isEmpty()) {
        return source.errorString();
      }
      const QString error = writeAll(target, piece);
      if (!error.isEmpty()) {
        return error;
      }
    }
    return QString();
  });
}

// Whether both name one existing file, whatever the spelling and symbolic links on the way.
bool sameFile(const QString& one, const QString& other) {
  const QString canonical = QFileInfo(one).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

}  // namespace

WriteResult writeCapture(const QImage& image, const QString& capturePath, const QString& savePath) {
  QString error = writeImage(image, capturePath, "PNG");
  if (!error.isEmpty()) {
    return {WriteResult::WriteFailed,
            QStringLiteral("cannot write %1: %2").arg(capturePath, error)};
  }
  if (savePath.isEmpty() || sameFile(capturePath, savePath)) {
    return {WriteResult::Written, QString()};
  }
  error = copyWhole(capturePath, savePath);
  if (!error.isEmpty()) {
    return {WriteResult::SaveFailed, QStringLiteral("cannot copy to %1: %2").arg(savePath, error)};
  }
  return {WriteResult::Written, QString()};
}

QByteArray imageFormatFor(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix.isEmpty() || suffix == QLatin1String("png")) {
    return "PNG";
  }
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
    return "JPEG";
  }
  if (suffix == QLatin1String("bmp")) {
    return "BMP";
  }
  return QByteArray();
}

QString writeImage(const QImage& image, const QString& path, const QByteArray& format) {
  // Encoded in memory first: the file is then written in a few large, checked writes. A PNG is
  // chat material sent over the network: the engine's own writer makes it small at the speed of
  // zlib's fastest level; a picture it does not take goes to Qt's writer at zlib's default level,
  // which sizes it alike.
  std::optional<QByteArray> bytes = format == "PNG" ? deflatePng(image) : std::nullopt;
  if (!bytes) {
    bytes.emplace();
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
      return writer.errorString();
    }
  }
  return writeWhole(path, [&bytes](QIODevice& target) { return writeAll(target, *bytes); });
}

}  // namespace shotengine
