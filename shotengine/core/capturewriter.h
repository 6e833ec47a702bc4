#ifndef SHOTENGINE_CAPTUREWRITER_H
#define SHOTENGINE_CAPTUREWRITER_H

#include <QByteArray>
#include <QImage>
#include <QString>

namespace shotengine {

// Every file the engine writes goes through here, whole or not at all: the new bytes go to a
// temporary file beside the target, which replaces it only once every byte is written, so the
// target holds either the complete new file or what it held before, and a failure leaves no
// temporary file behind. A target that cannot be replaced (a device, a pipe) is written in place,
// every byte checked.

// Writing a finished capture: the PNG at the capture path, then its copy at the save path.
struct WriteResult {
  enum Status { Written, WriteFailed, SaveFailed };
  Status status;
  QString error;  // empty when written
};

// Writes `image` as PNG to `capturePath` and, when `savePath` is not empty, copies the file there
// (replacing a file that is there). A save path that names the capture's own file, by whatever
// spelling or symbolic link, is left as it is: the capture is already there.
WriteResult writeCapture(const QImage& image, const QString& capturePath, const QString& savePath);

// The format a file name asks for: "PNG", "JPEG" or "BMP" by its suffix (any case), PNG when it
// has none; empty for any other suffix.
QByteArray imageFormatFor(const QString& path);

// Writes `image` to `path` in `format` ("PNG", "JPEG" or "BMP"). Returns why it failed, or an
// empty string once the file is complete.
QString writeImage(const QImage& image, const QString& path, const QByteArray& format);

}  // namespace shotengine

#endif  // SHOTENGINE_CAPTUREWRITER_H
