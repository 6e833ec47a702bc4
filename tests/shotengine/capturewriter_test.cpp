// The engine's file writer on a disk that runs out of space: a write or a copy that fails,
// whether at its last bytes or part-way, leaves the target as it was and no file of its own.
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "core/capturewriter.h"
#include "fulldisk.h"

using shotengine::WriteResult;

namespace {

// A picture whose PNG is a few hundred bytes: the encoder's whole output stays in the file's
// buffer until the last flush.
QImage flatPicture() {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(40, 90, 160));
  return image;
}

// A picture of noise: its PNG (about 200 KB) is larger than the whole disk.
QImage noisePicture() {
  QImage image(256, 256, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      line[x] = random.generate() | 0xff000000u;
    }
  }
  return image;
}

const QString kName = QStringLiteral("shot.png");
const QByteArray kEarlier = shotest::pngBytes(QImage(8, 8, QImage::Format_RGB32));

}  // namespace

class CaptureWriterTest : public QObject {
  Q_OBJECT

 private:
  // Puts `earlier` (when not empty) at kName, then fills the disk up to `room` bytes.
  static bool prepare(shotest::FullDisk& disk, const QByteArray& earlier, qint64 room) {
    return (earlier.isEmpty() || disk.put(kName, earlier)) && disk.fill(room);
  }

  static void addRows() {
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<bool>("fits");
    QTest::newRow("small, no room, over a file") << flatPicture() << 0LL << kEarlier << false;
    QTest::newRow("small, no room, new file") << flatPicture() << 0LL << QByteArray() << false;
    QTest::newRow("large, fails part-way") << noisePicture() << 16384LL << kEarlier << false;
    QTest::newRow("small, room enough") << flatPicture() << 16384LL << kEarlier << true;
  }

  // The result, and what the disk holds when the write did not fit: the earlier file as it was
  // (or none), and nothing else.
  static void checkOutcome(const WriteResult& result,
                           WriteResult::Status failure,
                           const shotest::FullDisk& disk,
                           const QByteArray& earlier,
                           bool fits) {
    QCOMPARE(int(result.status), int(fits ? WriteResult::Written : failure));
    QCOMPARE(disk.names(), fits || !earlier.isEmpty() ? QStringList{kName} : QStringList());
    if (!fits) {
      QVERIFY2(result.error.contains("No space left on device"), qPrintable(result.error));
      QCOMPARE(shotest::contentOf(disk.filePath(kName)), earlier);
    }
  }

 private slots:
  void captureIsWrittenWholeOrNotAtAll_data() { addRows(); }

  void captureIsWrittenWholeOrNotAtAll() {
    QFETCH(QImage, picture);
    QFETCH(qint64, room);
    QFETCH(QByteArray, earlier);
    QFETCH(bool, fits);
    shotest::FullDisk disk;
    if (!disk.isMounted()) {
      QSKIP(qPrintable("cannot mount a tmpfs for a full disk: " + disk.error()));
    }
    QVERIFY(prepare(disk, earlier, room));
    const QString path = disk.filePath(kName);
    const WriteResult result = shotengine::writeCapture(picture, path, QString());
    if (fits) {
      QCOMPARE(QImage(path, "PNG").convertToFormat(QImage::Format_RGB32), picture);
    }
    checkOutcome(result, WriteResult::WriteFailed, disk, earlier, fits);
  }

  void copyIsWrittenWholeOrNotAtAll_data() { addRows(); }

  void copyIsWrittenWholeOrNotAtAll() {
    QFETCH(QImage, picture);
    QFETCH(qint64, room);
    QFETCH(QByteArray, earlier);
    QFETCH(bool, fits);
    shotest::FullDisk disk;
    if (!disk.isMounted()) {
      QSKIP(qPrintable("cannot mount a tmpfs for a full disk: " + disk.error()));
    }
    QVERIFY(prepare(disk, earlier, room));
    QTemporaryDir dir;
    const QString capture = dir.filePath("capture.png");
    const WriteResult result = shotengine::writeCapture(picture, capture, disk.filePath(kName));
    // The capture itself was written in any case.
    QCOMPARE(QImage(capture, "PNG").convertToFormat(QImage::Format_RGB32), picture);
    if (fits) {
      QCOMPARE(shotest::contentOf(disk.filePath(kName)), shotest::contentOf(capture));
    }
    checkOutcome(result, WriteResult::SaveFailed, disk, earlier, fits);
  }

  void devicesAreWrittenInPlace() {
    const WriteResult result = shotengine::writeCapture(flatPicture(), "/dev/full", QString());
    QCOMPARE(int(result.status), int(WriteResult::WriteFailed));
    QVERIFY2(result.error.contains("No space left on device"), qPrintable(result.error));
    // Still the device: it was written to, not replaced by a file.
    const QFileInfo device("/dev/full");
    QVERIFY(device.exists() && !device.isFile());
  }

  void formatFollowsTheSuffix_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "a.png" << QByteArray("png");
    QTest::newRow("no suffix") << "a" << QByteArray("png");
    QTest::newRow("jpg, upper case") << "a.JPG" << QByteArray("jpeg");
    QTest::newRow("jpeg") << "a.jpeg" << QByteArray("jpeg");
    QTest::newRow("bmp") << "a.bmp" << QByteArray("bmp");
    QTest::newRow("unknown") << "a.gif" << QByteArray();
  }

  void formatFollowsTheSuffix() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const QByteArray chosen = shotengine::imageFormatFor(name);
    QCOMPARE(chosen.toLower(), format);
    if (chosen.isEmpty()) {
      return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QCOMPARE(shotengine::writeImage(flatPicture(), path, chosen), QString());
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), flatPicture().size());
  }
};

QTEST_MAIN(CaptureWriterTest)
#include "capturewriter_test.moc"
