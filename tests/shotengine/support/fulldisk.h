#ifndef SHOTENGINE_TEST_FULLDISK_H
#define SHOTENGINE_TEST_FULLDISK_H

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace shotest {

// A disk of its own that runs out of space: a 64 KiB tmpfs mounted on a temporary folder, with
// files put there first and then filled up. Mounting needs root (or the right to mount);
// isMounted() tells whether it worked and error() why not. It is unmounted when it goes.
class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  bool isMounted() const { return mounted_; }
  QString error() const { return error_; }
  QString path() const { return folder_.path(); }
  QString filePath(const QString& name) const;

  // Writes a file there, while there is room.
  bool put(const QString& name, const QByteArray& bytes);
  // Fills the disk so that only `room` bytes (whole pages) stay free.
  bool fill(qint64 room = 0);
  // What the folder holds besides the filling, hidden files included: a write that left a
  // temporary file behind shows here.
  QStringList names() const;

 private:
  QTemporaryDir folder_;
  bool mounted_ = false;
  QString error_;
};

// A picture as the PNG file's bytes, and what the file at `path` holds (empty when there is none):
// the files the disk holds before and after a write.
QByteArray pngBytes(const QImage& image);
QByteArray contentOf(const QString& path);

}  // namespace shotest

#endif  // SHOTENGINE_TEST_FULLDISK_H
