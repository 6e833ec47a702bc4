#ifndef SHOTENGINE_CAPTUREWRITER_H
#define SHOTENGINE_CAPTUREWRITER_H

#include <QImage>
#include <QString>

namespace shotengine {

// Writing a finished capture: the PNG at the capture path, then its copy at the save path.
struct WriteResult {
  enum Status { Written, WriteFailed, SaveFailed };
  Status status;
  QString error;  // empty when written
};

// Writes `image` as PNG to `capturePath` and, when `savePath` is not empty, copies the file there
// (an existing file is replaced).
WriteResult writeCapture(const QImage& image, const QString& capturePath, const QString& savePath);

}  // namespace shotengine

#endif  // SHOTENGINE_CAPTUREWRITER_H
