/*
 * Gives a test a small tmpfs of its own on which writes run out of space. The constructor ends
 * with either mounted_ set or the reason in error_, and the destructor unmounts only in the first
 * case. Files go in through put() first; fill() then takes up what is left with one file of its
 * own, which names() leaves out of its list.
 */
#include "fulldisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace shotest {
namespace {

const char kFilling[] = "filling";
constexpr qint64 kPage = 4096;

}  // namespace

FullDisk::FullDisk() {
  if (!folder_.isValid()) {
    error_ = folder_.errorString();
    return;
  }
  const QByteArray where = QFile::encodeName(folder_.path());
  if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
    error_ = QString::fromLocal8Bit(strerror(errno));
    return;
  }
  mounted_ = true;
}

FullDisk::~FullDisk() {
  if (!mounted_) {
    return;
  }
  const QByteArray where = QFile::encodeName(folder_.path());
  // Detached when still busy, so the temporary folder can go in any case.
  if (::umount2(where.constData(), 0) != 0) {
    ::umount2(where.constData(), MNT_DETACH);
  }
}

QString FullDisk::filePath(const QString& name) const {
  return folder_.filePath(name);
}

bool FullDisk::put(const QString& name, const QByteArray& bytes) {
  QFile file(filePath(name));
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool FullDisk::fill(qint64 room) {
  const QByteArray path = QFile::encodeName(filePath(kFilling));
  // Truncating lets a second call start from an empty filling and leave a different room.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) {
    return false;
  }
  const QByteArray block(kPage, 'f');
  qint64 size = 0;
  ssize_t written = 0;
  while ((written = ::write(fd, block.constData(), block.size())) > 0) {
    size += written;
  }
  // The loop ends on a failing write. errno is looked at here, before ftruncate() or close() can
  // change it.
  const bool full = written < 0 && errno == ENOSPC;
  // Room is given back in whole pages: 10000 bytes free two pages (8192), and anything below 4096
  // frees none.
  const bool sized =
      room <= 0 || ::ftruncate(fd, qMax<qint64>(0, size - room / kPage * kPage)) == 0;
  ::close(fd);
  struct statvfs disk {};
  return full && sized && ::statvfs(path.constData(), &disk) == 0 &&
         qint64(disk.f_bavail) * qint64(disk.f_bsize) <= qMax<qint64>(room, 0);
}

QStringList FullDisk::names() const {
  QStringList names =
      QDir(folder_.path())
          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDir::Name);
  names.removeAll(QString::fromLatin1(kFilling));
  return names;
}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace shotest
