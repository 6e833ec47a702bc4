// Redaction marks painted onto pictures of text: what they leave of the covered pixels, in the
// picture and in the PNG the capture writer writes.
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "core/capturewriter.h"
#include "marks/markhandles.h"
#include "marks/mosaicjitter.h"
#include "marks/redactionmark.h"

using shotengine::MosaicJitter;
using shotengine::RedactionMark;

namespace {

const QColor kInk(0x10, 0x10, 0x10);

// A page of `background` with a line of text in kInk at 18 px and, to its right, a block of
// another colour; the text's ink box in `text`.
QImage pageWithText(const QColor& background, QRect& text) {
  QImage page(420, 90, QImage::Format_ARGB32_Premultiplied);
  page.fill(background);
  QPainter painter(&page);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(18);
  painter.setFont(font);
  painter.setPen(kInk);
  const QString line = QStringLiteral("alice@example.com");
  painter.drawText(20, 50, line);
  text = QFontMetrics(font).tightBoundingRect(line).translated(20, 50);
  painter.fillRect(QRect(360, 0, 60, 90), QColor(0x20, 0x60, 0xc0));
  return page;
}

QImage redacted(const QImage& page, const RedactionMark& mark) {
  QImage result = page;
  QPainter painter(&result);
  mark.paint(painter);
  return result;
}

// The pixels of picture in area, as a set of colours.
QSet<QRgb> coloursIn(const QImage& picture, const QRect& area) {
  QSet<QRgb> colours;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      colours.insert(picture.pixel(x, y));
    }
  }
  return colours;
}

// Whether before and after differ only inside area.
bool sameOutside(const QImage& before, const QImage& after, const QRect& area) {
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (!area.contains(x, y) && before.pixel(x, y) != after.pixel(x, y)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

class RedactionTest : public QObject {
  Q_OBJECT

 private slots:
  void flatFillIsTheBackground_data();
  void flatFillIsTheBackground();
  void flatFillIsOpaqueOverTransparency();
  void mosaicBlocksAreAsHighAsTheText();
  void writtenPngKeepsNothingCovered();
  void isAnOrdinaryRectangleAfterwards();
};

void RedactionTest::flatFillIsTheBackground_data() {
  QTest::addColumn<QColor>("background");
  QTest::newRow("light") << QColor(0xf5, 0xf5, 0xf5);
  QTest::newRow("dark") << QColor(0x2b, 0x2d, 0x31);
  QTest::newRow("green") << QColor(0x95, 0xec, 0x69);
}

// The whole area, ink and all, becomes the colour around the text; nothing else changes.
void RedactionTest::flatFillIsTheBackground() {
  QFETCH(QColor, background);
  QRect text;
  const QImage page = pageWithText(background, text);
  const QRect area = text.adjusted(-2, -2, 2, 2);
  const RedactionMark mark(area, page, MosaicJitter(7), RedactionMark::Fill::Flat);
  QCOMPARE(mark.area(), area);
  QCOMPARE(RedactionMark::backgroundAround(page, area), background);
  const QImage after = redacted(page, mark);
  QCOMPARE(coloursIn(after, area), QSet<QRgb>{background.rgb()});
  QVERIFY(sameOutside(page, after, area));
}

// Where no monitor shows anything (transparent), the fill is opaque: the mark is no hole.
void RedactionTest::flatFillIsOpaqueOverTransparency() {
  QImage page(100, 40, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::transparent);
  const QRect area(10, 10, 30, 12);
  QPainter(&page).fillRect(area, kInk);
  const RedactionMark mark(area, page, MosaicJitter(7), RedactionMark::Fill::Flat);
  const QImage after = redacted(page, mark);
  QCOMPARE(coloursIn(after, area), QSet<QRgb>{qRgb(255, 255, 255)});
}

// Blocks as high as the area, on the capture's jittered grid: each block one colour, no pixel of
// ink left, at most two rows of blocks over a line of text.
void RedactionTest::mosaicBlocksAreAsHighAsTheText() {
  QRect text;
  const QImage page = pageWithText(Qt::white, text);
  const QRect area = text.adjusted(-2, -2, 2, 2);
  const MosaicJitter jitter(42);
  const RedactionMark mark(area, page, jitter, RedactionMark::Fill::Mosaic);
  QCOMPARE(mark.blockSize(), area.height());
  const QImage after = redacted(page, mark);
  QVERIFY(sameOutside(page, after, area));
  const int block = mark.blockSize();
  const QPoint origin = jitter.offset(block);
  QSet<int> rows;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QPoint corner(origin.x() + int(std::floor(double(x - origin.x()) / block)) * block,
                          origin.y() + int(std::floor(double(y - origin.y()) / block)) * block);
      const QPoint first(std::max(corner.x(), area.left()), std::max(corner.y(), area.top()));
      QCOMPARE(after.pixel(x, y), after.pixel(first));
      QVERIFY(qAlpha(after.pixel(x, y)) == 255);
      QVERIFY(after.pixel(x, y) != kInk.rgb());
      rows.insert(corner.y());
    }
  }
  QVERIFY(rows.size() <= 2);
  // Not the plain mean: the capture's jitter moved every block's colour.
  QVERIFY(coloursIn(after, area).size() > 1);
}

// Through the engine's writer: the PNG read back holds the fill where the text was, and no text
// chunk of any kind (the file is its one picture).
void RedactionTest::writtenPngKeepsNothingCovered() {
  QRect text;
  const QImage page = pageWithText(Qt::white, text);
  const QRect area = text.adjusted(-2, -2, 2, 2);
  const RedactionMark mark(area, page, MosaicJitter(7), RedactionMark::Fill::Flat);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("capture.png"));
  QCOMPARE(shotengine::writeCapture(redacted(page, mark), path, QString()).status,
           shotengine::WriteResult::Written);
  const QImage written(path);
  QCOMPARE(coloursIn(written, area), QSet<QRgb>{qRgb(255, 255, 255)});
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  for (const char* chunk : {"tEXt", "iTXt", "zTXt", "eXIf"}) {
    QVERIFY2(!bytes.contains(chunk), chunk);
  }
  QCOMPARE(written.textKeys(), QStringList());
}

// Chosen, moved and resized as a filled rectangle, and still covering whole pixels.
void RedactionTest::isAnOrdinaryRectangleAfterwards() {
  QRect text;
  const QImage page = pageWithText(Qt::white, text);
  RedactionMark mark(QRect(20, 30, 100, 24), page, MosaicJitter(7), RedactionMark::Fill::Flat);
  QCOMPARE(mark.kind(), shotengine::ToolKind::Rectangle);
  QVERIFY(mark.style().filled);
  QCOMPARE(mark.handles().size(), 8);
  mark.translate(QPointF(5, 1));
  QCOMPARE(mark.area(), QRect(25, 31, 100, 24));
  const std::unique_ptr<shotengine::Mark> resized =
      mark.reshaped(shotengine::markhandles::BottomRight, QPointF(10, 4));
  const auto* copy = dynamic_cast<const RedactionMark*>(resized.get());
  QVERIFY(copy);
  QCOMPARE(copy->fill(), RedactionMark::Fill::Flat);
  QCOMPARE(copy->area(), QRect(25, 31, 110, 28));
  QVERIFY(mark.boundingRect().contains(QRectF(mark.area())));
}

QTEST_MAIN(RedactionTest)
#include "redaction_test.moc"
