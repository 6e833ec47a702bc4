// Redaction marks painted onto pictures of text: what they leave of the covered pixels, in the
// picture and in the PNG the capture writer writes.
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "core/capturewriter.h"
#include "marks/markhandles.h"
#include "marks/markstack.h"
#include "marks/mosaicjitter.h"
#include "marks/redactionmark.h"
#include "marks/tooltable.h"
#include "redact/editorredaction.h"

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
  void editorCountsTheRedactionMarksOverTheRegion();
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
  RedactionMark mark(QRect(20, 30, 100, 24), page, MosaicJitter(7), RedactionMark::Fill::Flat,
                     QStringLiteral("phone"));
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
  // What it hides is still known, to be counted.
  QCOMPARE(copy->label(), QString("phone"));
  QCOMPARE(copy->area(), QRect(25, 31, 110, 28));
  QVERIFY(mark.boundingRect().contains(QRectF(mark.area())));
}

// What the editor's redaction decides from the marks: the areas already covered (by redaction
// marks alone, where they are now), and the counts by kind of those over the region written.
void RedactionTest::editorCountsTheRedactionMarksOverTheRegion() {
  QRect text;
  const QImage page = pageWithText(Qt::white, text);
  const auto redaction = [&page](const QRect& area, const char* label) {
    return std::make_unique<RedactionMark>(area, page, MosaicJitter(7), RedactionMark::Fill::Flat,
                                           QString::fromLatin1(label));
  };
  shotengine::MarkStack marks;
  std::vector<std::unique_ptr<shotengine::Mark>> found;
  found.push_back(redaction(QRect(10, 10, 80, 20), "email"));
  found.push_back(redaction(QRect(10, 40, 80, 20), "phone"));
  found.push_back(redaction(QRect(100, 10, 80, 20), "email"));
  // Outside the region: the user moved the region away from it.
  found.push_back(redaction(QRect(300, 60, 50, 20), "card"));
  QCOMPARE(marks.pushAll(std::move(found)), 4);
  // A filled rectangle drawn by hand hides something too, but no item the reading found.
  auto byHand = shotengine::createMark(shotengine::ToolKind::Rectangle,
                                       shotengine::defaultStyle(shotengine::ToolKind::Rectangle),
                                       page, MosaicJitter(7));
  byHand->press(QPointF(200, 10));
  byHand->move(QPointF(250, 40), Qt::NoModifier);
  byHand->release(QPointF(250, 40));
  QVERIFY(marks.push(std::move(byHand)));
  const QRect region(0, 0, 250, 90);

  using shotengine::EditorRedaction;
  QCOMPARE(EditorRedaction::countsOver(marks, region),
           (QMap<QString, int>{{"email", 2}, {"phone", 1}}));
  QCOMPARE(EditorRedaction::coveredAreas(marks),
           (QVector<QRect>{QRect(10, 10, 80, 20), QRect(10, 40, 80, 20), QRect(100, 10, 80, 20),
                           QRect(300, 60, 50, 20)}));
  // A moved mark covers where it is now; a deleted one is neither covered nor counted.
  marks.edit(0)->translate(QPointF(0, 50));
  QVERIFY(marks.remove(1));
  QCOMPARE(EditorRedaction::coveredAreas(marks).first(), QRect(10, 60, 80, 20));
  QCOMPARE(EditorRedaction::countsOver(marks, region), (QMap<QString, int>{{"email", 2}}));
  QVERIFY(marks.undo());
  QVERIFY(marks.undo());
  QVERIFY(marks.undo());
  QVERIFY(marks.undo());
  QVERIFY(EditorRedaction::countsOver(marks, region).isEmpty());
  QVERIFY(EditorRedaction::coveredAreas(marks).isEmpty());
}

QTEST_MAIN(RedactionTest)
#include "redaction_test.moc"
