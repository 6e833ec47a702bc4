// The engine's PNG files: standard PNGs that Qt and Pillow (a reader with a PNG decoder of its
// own) decode to the picture's exact pixels, whatever its size, alpha and content, and no larger
// than Qt's writer makes them at zlib's default level.
#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "core/capturewriter.h"
#include "core/deflatepng.h"

namespace {

// Noise over a gradient, with runs of repeated pixels: every filter has rows to win.
QImage busyPicture(const QSize& size, QImage::Format format) {
  QImage image(size, format);
  QRandomGenerator random(11);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int noise = static_cast<int>(random.bounded(24));
      const int alpha = format == QImage::Format_RGB32 ? 255 : (x * 7 + y * 3) % 256;
      const QRgb pixel = (x / 9) % 3 == 0
                             ? qRgba(200, 40, 40, alpha)
                             : qRgba((x + noise) % 256, (y + noise) % 256, (x + y) % 256, alpha);
      line[x] = format == QImage::Format_ARGB32_Premultiplied ? qPremultiply(pixel) : pixel;
    }
  }
  return image;
}

// What screenshots mostly are: panels of plain colours with lines of text on them, and a
// gradient and a photo-like patch of noise.
QImage desktopLike(const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient wallpaper(0, 0, size.width(), size.height());
  wallpaper.setColorAt(0, QColor(30, 60, 110));
  wallpaper.setColorAt(1, QColor(120, 40, 90));
  painter.fillRect(image.rect(), wallpaper);
  const QRect window(size.width() / 10, size.height() / 10, size.width() * 6 / 10,
                     size.height() * 7 / 10);
  painter.fillRect(window, QColor(245, 245, 245));
  painter.fillRect(window.x(), window.y(), window.width(), 28, QColor(60, 64, 72));
  painter.setPen(Qt::black);
  painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
  for (int line = 0; line * 18 + 60 < window.height(); ++line) {
    painter.drawText(window.x() + 12, window.y() + 60 + line * 18,
                     QStringLiteral("Line %1 of a chat about the capture, with words").arg(line));
  }
  QRandomGenerator random(5);
  const QRect photo(window.right() + 20, window.y(), size.width() / 5, size.height() / 4);
  for (int y = photo.top(); y <= photo.bottom(); ++y) {
    for (int x = photo.left(); x <= photo.right(); ++x) {
      const int shade = 90 + (x + y) % 80 + static_cast<int>(random.bounded(30));
      image.setPixel(x, y, qRgb(shade, shade * 3 / 4, shade / 2));
    }
  }
  return image;
}

// A half-transparent capture: the part of a desktop's bounding box that no monitor shows.
QImage withTransparentCorner(const QSize& size) {
  QImage image = desktopLike(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.fillRect(QRect(QPoint(0, 0), size / 2), Qt::transparent);
  return image;
}

QByteArray engineBytes(const QImage& image) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("shot.png"));
  if (!shotengine::writeImage(image, path, "PNG").isEmpty()) {
    return QByteArray();
  }
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray qtBytesAtDefaultLevel(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "PNG");
  writer.write(image);
  return bytes;
}

// The pixels a reader should find: RGBA not premultiplied, row after row, as Qt converts them.
QByteArray rgbaBytes(const QImage& image) {
  const QImage rgba =
      image.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGBA8888);
  QByteArray bytes;
  for (int y = 0; y < rgba.height(); ++y) {
    bytes.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
  }
  return bytes;
}

// Pillow's reading of a PNG file: its RGBA pixels, or an empty array with the reason in `error`.
QByteArray pillowRgba(const QString& path, QString& error) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys\nfrom PIL import Image\n"
                               "image = Image.open(sys.argv[1])\nimage.load()\n"
                               "sys.stdout.buffer.write(image.convert('RGBA').tobytes())"),
                path});
  if (!python.waitForFinished(60000) || python.exitCode() != 0) {
    error = QString::fromLocal8Bit(python.readAllStandardError());
    return QByteArray();
  }
  return python.readAllStandardOutput();
}

}  // namespace

class PngWriterTest : public QObject {
  Q_OBJECT

 private slots:
  void readersDecodeThePixels_data() {
    QTest::addColumn<QImage>("picture");
    QTest::newRow("opaque, busy") << busyPicture(QSize(301, 203), QImage::Format_RGB32);
    QTest::newRow("alpha, busy") << busyPicture(QSize(256, 130), QImage::Format_ARGB32);
    QTest::newRow("premultiplied, busy")
        << busyPicture(QSize(97, 333), QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("desktop, transparent corner") << withTransparentCorner(QSize(640, 400));
    QTest::newRow("desktop") << desktopLike(QSize(800, 600));
    QTest::newRow("one pixel") << busyPicture(QSize(1, 1), QImage::Format_RGB32);
    QTest::newRow("one column, tall") << busyPicture(QSize(1, 700), QImage::Format_ARGB32);
    QTest::newRow("one row, wide") << busyPicture(QSize(3000, 1), QImage::Format_RGB32);
    QTest::newRow("another format (RGB888)")
        << busyPicture(QSize(64, 64), QImage::Format_RGB32).convertToFormat(QImage::Format_RGB888);
  }

  void readersDecodeThePixels() {
    QFETCH(QImage, picture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shot.png"));
    QCOMPARE(shotengine::writeImage(picture, path, "PNG"), QString());
    const QImage read(path, "PNG");
    QCOMPARE(read.size(), picture.size());
    QCOMPARE(read.hasAlphaChannel(), picture.hasAlphaChannel());
    QVERIFY(rgbaBytes(read) == rgbaBytes(picture));
    QString error;
    const QByteArray pillow = pillowRgba(path, error);
    QVERIFY2(!pillow.isEmpty(), qPrintable(error));
    QVERIFY(pillow == rgbaBytes(picture));
  }

  // The engine writes the pictures it takes itself; other formats go to Qt's writer.
  void ownWriterTakesTheCapturesFormats_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("taken");
    QTest::newRow("RGB32") << int(QImage::Format_RGB32) << true;
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32) << true;
    QTest::newRow("ARGB32, premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << true;
    QTest::newRow("RGB888") << int(QImage::Format_RGB888) << false;
    QTest::newRow("Grayscale8") << int(QImage::Format_Grayscale8) << false;
  }

  void ownWriterTakesTheCapturesFormats() {
    QFETCH(int, format);
    QFETCH(bool, taken);
    const QImage picture = busyPicture(QSize(40, 30), QImage::Format_RGB32)
                               .convertToFormat(static_cast<QImage::Format>(format));
    QCOMPARE(shotengine::deflatePng(picture).has_value(), taken);
  }

  void resolutionIsKept() {
    QImage picture = desktopLike(QSize(120, 80));
    picture.setDotsPerMeterX(5669);
    picture.setDotsPerMeterY(3780);
    const QImage read = QImage::fromData(engineBytes(picture), "PNG");
    QCOMPARE(read.dotsPerMeterX(), 5669);
    QCOMPARE(read.dotsPerMeterY(), 3780);
  }

  // At most the bytes of Qt's writer at zlib's default level, for the same pixels: busy ones,
  // plain panels with text, and a capture with a transparent part.
  void noLargerThanZlibsDefaultLevel_data() {
    QTest::addColumn<QImage>("picture");
    QTest::newRow("busy") << busyPicture(QSize(800, 600), QImage::Format_RGB32);
    QTest::newRow("desktop") << desktopLike(QSize(1280, 800));
    QTest::newRow("desktop, transparent corner") << withTransparentCorner(QSize(1280, 800));
    // Screenshots of this program's windows over plain panels: the flat pictures where a
    // faster deflate loses most to zlib.
    for (const char* name : {"pinned-image.png", "capture-editor.png", "long-capture.png"}) {
      const QImage screenshot(QStringLiteral(ZEFO_DOCS_DIR "/") + QLatin1String(name));
      QTest::newRow(name) << screenshot.convertToFormat(QImage::Format_RGB32);
    }
  }

  void noLargerThanZlibsDefaultLevel() {
    QFETCH(QImage, picture);
    QVERIFY(!picture.isNull());
    const QByteArray engine = engineBytes(picture);
    const QByteArray qt = qtBytesAtDefaultLevel(picture);
    QVERIFY(!engine.isEmpty() && !qt.isEmpty());
    QVERIFY2(engine.size() <= qt.size(),
             qPrintable(QStringLiteral("%1 bytes against %2").arg(engine.size()).arg(qt.size())));
  }
};

QTEST_MAIN(PngWriterTest)
#include "pngwriter_test.moc"
