// The capture editor's marks painted offscreen onto generated pictures: where each tool paints,
// the mosaic's blocks, undo and redo, and the text edit box.

#include <QInputMethodEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <vector>

#include "core/imageview.h"
#include "editor/texteditbox.h"
#include "marks/markhandles.h"
#include "marks/markstack.h"
#include "marks/mosaicmark.h"
#include "marks/stepmark.h"
#include "marks/textmark.h"
#include "marks/tooltable.h"

using namespace shotengine;

Q_DECLARE_METATYPE(ToolKind)
Q_DECLARE_METATYPE(markhandles::BoxHandle)
Q_DECLARE_METATYPE(Qt::CursorShape)

namespace {

const QColor kRed(0xf5, 0x22, 0x2d);
const QColor kBlue(0x18, 0x40, 0xff);

// Every pixel a different grey-ish colour from a fixed sequence, kept away from the marks'
// saturated colours, so any painting changes pixels and every mosaic block has varied pixels.
QImage noisePattern(const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  quint32 state = 12345;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      state = state * 1103515245u + 12345u;
      const int r = 60 + (state >> 8) % 120;
      const int g = 60 + (state >> 16) % 120;
      const int b = 60 + (state >> 24) % 120;
      image.setPixel(x, y, qRgb(r, g, b));
    }
  }
  return image;
}

// The jitter of the mosaics these tests draw, fixed so that their pictures are the same in every
// run.
const MosaicJitter kJitter(0x5eed);

std::unique_ptr<Mark> drawn(ToolKind kind,
                            const ToolStyle& style,
                            const QImage& frozen,
                            const std::vector<QPointF>& points,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                            const MosaicJitter& jitter = kJitter) {
  auto mark = createMark(kind, style, frozen, jitter);
  mark->press(points.front());
  for (size_t i = 1; i < points.size(); ++i)
    mark->move(points[i], modifiers);
  mark->release(points.back());
  return mark;
}

QImage paintedOn(const QImage& picture, const std::function<void(QPainter&)>& paint) {
  QImage out = picture;
  QPainter painter(&out);
  paint(painter);
  return out;
}

QImage withMark(const QImage& picture, const Mark& mark) {
  return paintedOn(picture, [&](QPainter& painter) { mark.paint(painter); });
}

QImage withStack(const QImage& picture, const MarkStack& stack) {
  return paintedOn(picture, [&](QPainter& painter) { stack.paint(painter); });
}

// The smallest rectangle holding every pixel where `a` and `b` differ.
QRect changedArea(const QImage& a, const QImage& b) {
  QRect area;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y))
        area |= QRect(x, y, 1, 1);
    }
  }
  return area;
}

// The smallest rectangle inside `within` holding every pixel whose colour is far from `ground`.
QRect inkArea(const QImage& image, const QColor& ground, const QRect& within) {
  QRect area;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int distance = qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) +
                           qAbs(c.blue() - ground.blue());
      if (distance > 96)
        area |= QRect(x, y, 1, 1);
    }
  }
  return area;
}

QString describe(const QRectF& rect) {
  return QStringLiteral("%1,%2 %3x%4")
      .arg(rect.x())
      .arg(rect.y())
      .arg(rect.width())
      .arg(rect.height());
}

bool sameWithin(const QRectF& a, const QRectF& b, qreal tolerance) {
  return qAbs(a.left() - b.left()) <= tolerance && qAbs(a.top() - b.top()) <= tolerance &&
         qAbs(a.right() - b.right()) <= tolerance && qAbs(a.bottom() - b.bottom()) <= tolerance;
}

}  // namespace

class MarksTest : public QObject {
  Q_OBJECT

 private slots:
  void paintsOnlyInsideItsBoundsAndWhereTheMarkIs_data();
  void paintsOnlyInsideItsBoundsAndWhereTheMarkIs();
  void shiftConstrainsShapes_data();
  void shiftConstrainsShapes();
  void clickWithoutDragIsEmpty_data();
  void clickWithoutDragIsEmpty();
  void arrowHeadScalesWithWidth();
  void mosaicBlocksAreUniformGridSquaresOfThePictureBeneath_data();
  void mosaicBlocksAreUniformGridSquaresOfThePictureBeneath();
  void mosaicBlocksAreTheJitteredMeanOfTheirPixels();
  void stepsAreNumberedByTheMarksThatExist();
  void anExposedAreaPaintsAsTheWholeStackDoes_data();
  void anExposedAreaPaintsAsTheWholeStackDoes();
  void marksClearOfTheExposedAreaAreNotPainted();
  void aMovedMarkIsTheMarkDrawnThere_data();
  void aMovedMarkIsTheMarkDrawnThere();
  void movesAndRemovalsAreStepsOfTheStack();
  void highlighterKeepsDarkTextDark();
  void viewOfIsThePartAndLeavesTheSourceAlone();
  void textMarkPaintsItsLines();
  void emptyTextIsEmpty();
  void undoAndRedoRestoreExactly();
  void pushDropsEmptyMarksAndClearsRedo();
  void marksPushedTogetherAreOneStep();
  void editBoxGrowsWithItsText();
  void editBoxBecomesATextMarkAtItsPlace();
  void editBoxTextLiesWhereTheMarkPaintsIt();
  void editBoxScalesItsFontToTheScreen();
  void editBoxTakesInputMethodText();
  void editBoxEscapeAsksForCommit();
  void boxHandlesAndTheirHits_data();
  void boxHandlesAndTheirHits();
  void resizedBoxMovesTheHandlesEdges_data();
  void resizedBoxMovesTheHandlesEdges();
  void handleCursorsFollowTheirDirection_data();
  void handleCursorsFollowTheirDirection();
  void aReshapedMarkIsTheMarkDrawnSo_data();
  void aReshapedMarkIsTheMarkDrawnSo();
  void aReshapedTextScalesItsFontFromTheOppositeSide_data();
  void aReshapedTextScalesItsFontFromTheOppositeSide();
  void aRestyledMarkIsTheMarkDrawnInThatStyle_data();
  void aRestyledMarkIsTheMarkDrawnInThatStyle();
  void shapeStylesFillAndOutline();
  void aReshapeIsOneStepAndAHiddenMarkIsLeftOut();
  void marksUnderAPointByBoundsOrByPaint_data();
  void marksUnderAPointByBoundsOrByPaint();
};

void MarksTest::paintsOnlyInsideItsBoundsAndWhereTheMarkIs_data() {
  QTest::addColumn<ToolKind>("kind");
  QTest::addColumn<int>("size");
  QTest::addColumn<std::vector<QPointF>>("points");
  // Pixels that must show the mark's colour exactly (fully covered by it); for the mosaic and the
  // highlighter, pixels that must have changed.
  QTest::addColumn<std::vector<QPoint>>("inked");

  QTest::newRow("rectangle") << ToolKind::Rectangle << 6
                             << std::vector<QPointF>{{40, 30}, {120, 80}, {200, 120}}
                             << std::vector<QPoint>{{120, 30}, {40, 75}, {200, 75}, {120, 120}};
  QTest::newRow("rectangle, odd width")
      << ToolKind::Rectangle << 3 << std::vector<QPointF>{{41, 31}, {201, 121}}
      << std::vector<QPoint>{{120, 31}, {41, 70}, {201, 70}};
  QTest::newRow("oval") << ToolKind::Oval << 6 << std::vector<QPointF>{{40, 30}, {200, 120}}
                        << std::vector<QPoint>{{200, 75}, {40, 75}, {120, 30}, {120, 120}};
  QTest::newRow("arrow") << ToolKind::Arrow << 6 << std::vector<QPointF>{{40, 120}, {240, 120}}
                         << std::vector<QPoint>{{100, 120}, {225, 120}, {236, 120}};
  QTest::newRow("arrow, thin") << ToolKind::Arrow << 1 << std::vector<QPointF>{{40, 40}, {40, 200}}
                               << std::vector<QPoint>{{40, 195}};
  QTest::newRow("brush")
      << ToolKind::Brush << 8
      << std::vector<QPointF>{{30, 150}, {80, 150}, {130, 150}, {200, 150}, {220, 180}}
      << std::vector<QPoint>{{60, 150}, {100, 150}, {30, 150}, {220, 180}};
  QTest::newRow("mosaic") << ToolKind::Mosaic << 8
                          << std::vector<QPointF>{{35, 60}, {100, 61}, {180, 90}}
                          << std::vector<QPoint>{{50, 60}, {100, 61}, {175, 88}};
  // A step of size 4 has a radius of 18 around where it was released; its number is in the
  // middle.
  QTest::newRow("step") << ToolKind::Step << 4 << std::vector<QPointF>{{90, 90}, {150, 100}}
                        << std::vector<QPoint>{{136, 100}, {164, 100}, {150, 87}, {150, 113}};
  QTest::newRow("highlighter") << ToolKind::Highlighter << 18
                               << std::vector<QPointF>{{30, 150}, {130, 152}, {260, 150}}
                               << std::vector<QPoint>{{40, 150}, {130, 143}, {250, 158}};
}

void MarksTest::paintsOnlyInsideItsBoundsAndWhereTheMarkIs() {
  QFETCH(ToolKind, kind);
  QFETCH(int, size);
  QFETCH(std::vector<QPointF>, points);
  QFETCH(std::vector<QPoint>, inked);

  const QImage pattern = noisePattern(QSize(320, 240));
  const ToolStyle style{kRed, size};
  const auto mark = drawn(kind, style, pattern, points);
  QVERIFY(!mark->isEmpty());
  const QImage out = withMark(pattern, *mark);

  const QRect changed = changedArea(pattern, out);
  QVERIFY(!changed.isEmpty());
  const QRectF bounds = mark->boundingRect();
  QVERIFY2(bounds.contains(QRectF(changed)),
           qPrintable(describe(changed) + QStringLiteral(" outside ") + describe(bounds)));
  for (const QPoint& p : inked) {
    if (kind == ToolKind::Mosaic || kind == ToolKind::Highlighter)
      QVERIFY2(out.pixel(p) != pattern.pixel(p),
               qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    else
      QCOMPARE(out.pixelColor(p), kRed);
  }
}

void MarksTest::shiftConstrainsShapes_data() {
  QTest::addColumn<ToolKind>("kind");
  QTest::addColumn<QPointF>("pointer");
  // Where the constrained shape ends (a square's corner, a 45-degree arrow's tip).
  QTest::addColumn<QPointF>("end");

  QTest::newRow("square") << ToolKind::Rectangle << QPointF(150, 90) << QPointF(150, 150);
  QTest::newRow("square up-left") << ToolKind::Rectangle << QPointF(20, 40) << QPointF(20, 20);
  QTest::newRow("circle") << ToolKind::Oval << QPointF(90, 150) << QPointF(150, 150);
  QTest::newRow("arrow horizontal") << ToolKind::Arrow << QPointF(150, 60) << QPointF(150.5, 50);
  QTest::newRow("arrow diagonal") << ToolKind::Arrow << QPointF(150, 140) << QPointF(145.1, 145.1);
}

void MarksTest::shiftConstrainsShapes() {
  QFETCH(ToolKind, kind);
  QFETCH(QPointF, pointer);
  QFETCH(QPointF, end);
  const QPointF start(50, 50);
  const ToolStyle style{kRed, 4};
  const QImage none;

  const auto free = drawn(kind, style, none, {start, pointer});
  const auto constrained = drawn(kind, style, none, {start, pointer}, Qt::ShiftModifier);
  // The same shape drawn to the constrained end point without Shift has the same bounds.
  const auto reference = drawn(kind, style, none, {start, end});
  QVERIFY(free->boundingRect() != constrained->boundingRect());
  const QRectF got = constrained->boundingRect();
  const QRectF want = reference->boundingRect();
  QVERIFY2(sameWithin(got, want, 0.51),
           qPrintable(describe(got) + QStringLiteral(" instead of ") + describe(want)));
}

void MarksTest::clickWithoutDragIsEmpty_data() {
  QTest::addColumn<ToolKind>("kind");
  QTest::newRow("rectangle") << ToolKind::Rectangle;
  QTest::newRow("oval") << ToolKind::Oval;
  QTest::newRow("arrow") << ToolKind::Arrow;
  QTest::newRow("brush") << ToolKind::Brush;
  QTest::newRow("mosaic") << ToolKind::Mosaic;
  QTest::newRow("text") << ToolKind::Text;
  QTest::newRow("highlighter") << ToolKind::Highlighter;
}

void MarksTest::clickWithoutDragIsEmpty() {
  QFETCH(ToolKind, kind);
  const QImage pattern = noisePattern(QSize(120, 90));
  const auto click = drawn(kind, ToolStyle{kRed, 6}, pattern, {{60, 40}, {60, 40}});
  QVERIFY(click->isEmpty());
  QCOMPARE(withMark(pattern, *click), pattern);
  // For the shapes, a jitter of a pixel is still a click; the strokes make a dot.
  const auto jitter = drawn(kind, ToolStyle{kRed, 6}, pattern, {{60, 40}, {61, 41}});
  if (kind != ToolKind::Brush && kind != ToolKind::Mosaic && kind != ToolKind::Highlighter) {
    QVERIFY(jitter->isEmpty());
    QCOMPARE(withMark(pattern, *jitter), pattern);
  }
  MarkStack stack;
  QVERIFY(!stack.push(createMark(kind, ToolStyle{}, pattern, kJitter)));
  QVERIFY(!stack.canUndo());
}

void MarksTest::arrowHeadScalesWithWidth() {
  const QImage none;
  const auto thin = drawn(ToolKind::Arrow, ToolStyle{kRed, 2}, none, {{20, 100}, {300, 100}});
  const auto thick = drawn(ToolKind::Arrow, ToolStyle{kRed, 10}, none, {{20, 100}, {300, 100}});
  // The head is the widest part; it grows with the width.
  QVERIFY(thick->boundingRect().height() > 2 * thin->boundingRect().height() - 4);
  // A filled head: the middle of the head is the mark's colour at full cover, not only its rim.
  const QImage out = withMark(noisePattern(QSize(320, 200)), *thick);
  for (int x = 270; x < 296; ++x)
    QCOMPARE(out.pixelColor(x, 100), kRed);
  QCOMPARE(out.pixelColor(265, 100 - 16), kRed);
  // An arrow shorter than its head keeps a head inside its own length.
  const auto tiny = drawn(ToolKind::Arrow, ToolStyle{kRed, 10}, none, {{20, 100}, {30, 100}});
  QVERIFY(tiny->boundingRect().left() >= 18);
}

void MarksTest::mosaicBlocksAreUniformGridSquaresOfThePictureBeneath_data() {
  QTest::addColumn<int>("block");
  QTest::addColumn<QSize>("picture");
  QTest::addColumn<std::vector<QPointF>>("points");
  QTest::newRow("8, inside") << 8 << QSize(320, 240)
                             << std::vector<QPointF>{{37, 101}, {150, 103}, {283, 99}};
  QTest::newRow("6, to the cut edges")
      << 6 << QSize(301, 203) << std::vector<QPointF>{{150, 150}, {250, 190}, {305, 205}};
  QTest::newRow("16, vertical") << 16 << QSize(320, 240)
                                << std::vector<QPointF>{{160, 5}, {161, 120}, {160, 235}};
}

void MarksTest::mosaicBlocksAreUniformGridSquaresOfThePictureBeneath() {
  QFETCH(int, block);
  QFETCH(QSize, picture);
  QFETCH(std::vector<QPointF>, points);
  const QImage pattern = noisePattern(picture);
  const auto mark = drawn(ToolKind::Mosaic, ToolStyle{kRed, block}, pattern, points);
  const auto* mosaic = static_cast<MosaicMark*>(mark.get());
  QCOMPARE(mosaic->blockSize(), block);
  const QPoint origin = mosaic->gridOrigin();
  QVERIFY(QRect(0, 0, block, block).contains(origin));
  const QImage out = withMark(pattern, *mark);

  int uniformBlocks = 0;
  for (int top = origin.y() - block; top < picture.height(); top += block) {
    for (int left = origin.x() - block; left < picture.width(); left += block) {
      const QRect cell = QRect(left, top, block, block).intersected(pattern.rect());
      if (cell.isEmpty())
        continue;
      // A block counts when the stroke covers it fully: every pixel changed or, by chance, kept.
      QRgb first = out.pixel(cell.topLeft());
      bool uniform = true;
      int minimum[3] = {255, 255, 255};
      int maximum[3] = {0, 0, 0};
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
          uniform = uniform && out.pixel(x, y) == first;
          const QRgb source = pattern.pixel(x, y);
          const int channels[3] = {qRed(source), qGreen(source), qBlue(source)};
          for (int c = 0; c < 3; ++c) {
            minimum[c] = qMin(minimum[c], channels[c]);
            maximum[c] = qMax(maximum[c], channels[c]);
          }
        }
      }
      if (!uniform)
        continue;
      // The noise never gives a cell of one colour: a uniform cell is a mosaic block, and its
      // colour lies within the colours of the picture's pixels in it, give or take the jitter.
      ++uniformBlocks;
      const int got[3] = {qRed(first), qGreen(first), qBlue(first)};
      for (int c = 0; c < 3; ++c) {
        QVERIFY2(got[c] >= minimum[c] - MosaicJitter::kMaxShift &&
                     got[c] <= maximum[c] + MosaicJitter::kMaxShift,
                 qPrintable(QStringLiteral("block at %1,%2").arg(left).arg(top)));
      }
    }
  }
  // Every changed pixel lies in a block of the grid that the stroke touched; the stroke is four
  // blocks wide, so it covers at least two blocks across along all its length.
  const qreal length = QLineF(points.front(), points.back()).length();
  QVERIFY2(uniformBlocks >= int(length / block), qPrintable(QString::number(uniformBlocks)));
}

void MarksTest::mosaicBlocksAreTheJitteredMeanOfTheirPixels() {
  // Two captures mosaic the same stroke on the same picture; each block is the mean of exactly
  // the picture's pixels beneath it, shifted by its capture's jitter in every channel, so no
  // block shows that plain mean and the two mosaics differ.
  const QImage pattern = noisePattern(QSize(256, 160));
  const int block = 8;
  const std::vector<QPointF> points{{20, 30}, {120, 80}, {230, 130}};
  QList<QImage> mosaics;
  for (const MosaicJitter& jitter : {MosaicJitter(1), MosaicJitter(2)}) {
    const auto mark =
        drawn(ToolKind::Mosaic, ToolStyle{kRed, block}, pattern, points, Qt::NoModifier, jitter);
    const QPoint origin = static_cast<MosaicMark*>(mark.get())->gridOrigin();
    QCOMPARE(origin, jitter.offset(block));
    const QImage out = withMark(pattern, *mark);
    int blocks = 0;
    for (int top = origin.y() - block; top < pattern.height(); top += block) {
      for (int left = origin.x() - block; left < pattern.width(); left += block) {
        const QRect cell = QRect(left, top, block, block).intersected(pattern.rect());
        if (cell.isEmpty())
          continue;
        const QRgb first = out.pixel(cell.topLeft());
        int sums[3] = {0, 0, 0};
        bool uniform = true;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
          for (int x = cell.left(); x <= cell.right(); ++x) {
            uniform = uniform && out.pixel(x, y) == first;
            const QRgb source = pattern.pixel(x, y);
            sums[0] += qRed(source);
            sums[1] += qGreen(source);
            sums[2] += qBlue(source);
          }
        }
        // Blocks the stroke covers whole are uniform; the noise beneath never is.
        if (!uniform)
          continue;
        ++blocks;
        const int count = cell.width() * cell.height();
        const int mean[3] = {(sums[0] + count / 2) / count, (sums[1] + count / 2) / count,
                             (sums[2] + count / 2) / count};
        const QString where = QStringLiteral("block at %1,%2").arg(left).arg(top);
        QVERIFY2(qRed(first) != mean[0] && qGreen(first) != mean[1] && qBlue(first) != mean[2],
                 qPrintable(where));
        const QRgb expected =
            jitter.colour(qRgb(mean[0], mean[1], mean[2]), (left - origin.x()) / block,
                          (top - origin.y()) / block);
        QVERIFY2(first == expected, qPrintable(where));
      }
    }
    QVERIFY2(blocks >= 40, qPrintable(QString::number(blocks)));
    mosaics << out;
  }
  QVERIFY(mosaics[0] != mosaics[1]);
  QVERIFY(MosaicJitter(1).offset(block) != MosaicJitter(2).offset(block));
}

void MarksTest::stepsAreNumberedByTheMarksThatExist() {
  const QImage pattern = noisePattern(QSize(200, 100));
  const ToolStyle style{kBlue, 4};
  const auto step = [&](const QPointF& at) { return drawn(ToolKind::Step, style, pattern, {at}); };
  // The picture of one step numbered `number` at `at`, painted on its own.
  const auto alone = [&](const QImage& on, const QPointF& at, int number) {
    auto mark = step(at);
    static_cast<StepMark*>(mark.get())->setNumber(number);
    return withMark(on, *mark);
  };
  MarkStack stack;
  QVERIFY(stack.push(step({30, 50})));
  QVERIFY(stack.push(step({100, 50})));
  QVERIFY(stack.push(drawn(ToolKind::Rectangle, style, pattern, {{5, 5}, {60, 90}})));
  QVERIFY(stack.undo());
  QVERIFY(stack.undo());
  // The step drawn next is the second that exists; while drawn it shows that number already.
  auto third = step({160, 50});
  const QImage drawing =
      paintedOn(pattern, [&](QPainter& painter) { stack.paint(painter, third.get()); });
  QCOMPARE(drawing, alone(alone(pattern, {30, 50}, 1), {160, 50}, 2));
  QVERIFY(stack.push(std::move(third)));
  const QImage two = withStack(pattern, stack);
  QCOMPARE(two, drawing);
  // The numbers are drawn: another number is another picture.
  QVERIFY(two != alone(alone(pattern, {30, 50}, 1), {160, 50}, 3));
  // A click places a step; nothing before the press.
  QVERIFY(!step({10, 10})->isEmpty());
  QVERIFY(createMark(ToolKind::Step, style, pattern, kJitter)->isEmpty());
}

void MarksTest::anExposedAreaPaintsAsTheWholeStackDoes_data() {
  QTest::addColumn<ToolKind>("kind");
  QTest::addColumn<int>("size");
  QTest::addColumn<std::vector<QPointF>>("points");

  // Wide strokes: their pen reaches well past the points they were drawn through.
  QTest::newRow("rectangle") << ToolKind::Rectangle << 24
                             << std::vector<QPointF>{{90, 70}, {210, 150}};
  QTest::newRow("oval") << ToolKind::Oval << 24 << std::vector<QPointF>{{90, 70}, {210, 150}};
  QTest::newRow("line") << ToolKind::Line << 30 << std::vector<QPointF>{{90, 70}, {210, 150}};
  QTest::newRow("arrow") << ToolKind::Arrow << 20 << std::vector<QPointF>{{90, 150}, {210, 70}};
  QTest::newRow("brush") << ToolKind::Brush << 30
                         << std::vector<QPointF>{{90, 110}, {150, 70}, {210, 150}};
  QTest::newRow("highlighter") << ToolKind::Highlighter << 40
                               << std::vector<QPointF>{{90, 110}, {210, 112}};
  QTest::newRow("mosaic") << ToolKind::Mosaic << 20
                          << std::vector<QPointF>{{90, 110}, {150, 70}, {210, 150}};
  QTest::newRow("step") << ToolKind::Step << 12 << std::vector<QPointF>{{150, 110}};
}

// A stack painted only where it is exposed (the marks whose bounds miss it left out) is the
// same picture there as the whole stack painted under the same clip: along each side of the
// mark's bounds, just outside them (where a bound short of the pen would show) and across them.
void MarksTest::anExposedAreaPaintsAsTheWholeStackDoes() {
  QFETCH(ToolKind, kind);
  QFETCH(int, size);
  QFETCH(std::vector<QPointF>, points);

  const QImage pattern = noisePattern(QSize(320, 240));
  MarkStack stack;
  // A step far from the exposed areas: the step drawn later keeps its number 2 where the first
  // is left out.
  QVERIFY(stack.push(drawn(ToolKind::Step, {kBlue, 4}, pattern, {{20, 20}})));
  QVERIFY(stack.push(drawn(kind, {kRed, size}, pattern, points)));
  QVERIFY(stack.push(drawn(ToolKind::Step, {kBlue, 4}, pattern, {{150, 110}})));
  const QRect bounds = stack.at(1).boundingRect().toAlignedRect();
  QVERIFY(!bounds.intersects(stack.at(0).boundingRect().toAlignedRect()));

  const int strip = 6;
  const QList<QRect> areas = {
      QRect(bounds.left() - strip, bounds.top(), strip, bounds.height()),
      QRect(bounds.right() + 1, bounds.top(), strip, bounds.height()),
      QRect(bounds.left(), bounds.top() - strip, bounds.width(), strip),
      QRect(bounds.left(), bounds.bottom() + 1, bounds.width(), strip),
      QRect(bounds.left() - strip, bounds.top() - strip, 3 * strip, bounds.height()),
      QRect(bounds.right() - strip, bounds.center().y(), 3 * strip, 3 * strip),
  };
  for (const QRect& area : areas) {
    const auto clipped = [&](const std::optional<QRegion>& exposed) {
      return paintedOn(pattern, [&](QPainter& painter) {
        painter.setClipRect(area);
        stack.paint(painter, nullptr, -1, exposed);
      });
    };
    QVERIFY2(clipped(QRegion(area)) == clipped(std::nullopt), qPrintable(describe(area)));
  }
  // Exposed as two rects around the later step, the step is painted with its number.
  const QRegion around = QRegion(135, 95, 10, 30) + QRegion(155, 95, 10, 30);
  const QImage apart = paintedOn(pattern, [&](QPainter& painter) {
    painter.setClipRegion(around);
    stack.paint(painter, nullptr, -1, around);
  });
  const QImage whole = paintedOn(pattern, [&](QPainter& painter) {
    painter.setClipRegion(around);
    stack.paint(painter);
  });
  QCOMPARE(apart, whole);
}

// Counts its paints: a mark of fixed bounds that paints nothing.
class CountedMark : public StyledMark {
 public:
  CountedMark(const QRectF& bounds, int* paints)
      : StyledMark(ToolStyle{kRed, 1}), bounds_(bounds), paints_(paints) {}
  void press(const QPointF&) override {}
  void move(const QPointF&, Qt::KeyboardModifiers) override {}
  void release(const QPointF&) override {}
  void paint(QPainter&) const override { ++*paints_; }
  QRectF boundingRect() const override { return bounds_; }
  bool isEmpty() const override { return false; }
  std::unique_ptr<Mark> clone() const override {
    return std::make_unique<CountedMark>(bounds_, paints_);
  }
  void translate(const QPointF& delta) override { bounds_.translate(delta); }
  ToolKind kind() const override { return ToolKind::Rectangle; }

 private:
  QRectF bounds_;
  int* paints_;
};

// A frame's cost follows what it exposes: of many marks only those whose bounds meet the exposed
// rects are painted, the one being drawn included.
void MarksTest::marksClearOfTheExposedAreaAreNotPainted() {
  int paints = 0;
  MarkStack stack;
  for (int i = 0; i < 50; ++i)
    QVERIFY(stack.push(std::make_unique<CountedMark>(QRectF(i * 20, 0, 10.5, 10), &paints)));
  CountedMark drawing(QRectF(0, 500, 10, 10), &paints);
  QImage target(1000, 600, QImage::Format_RGB32);
  QPainter painter(&target);

  // Rects meeting marks 0, 3 (by the half pixel past its right edge) and 49.
  const QRegion exposed = QRegion(0, 0, 5, 5) + QRegion(70, 5, 2, 2) + QRegion(985, 0, 10, 10);
  stack.paint(painter, &drawing, -1, exposed);
  QCOMPARE(paints, 3);
  paints = 0;
  stack.paint(painter, &drawing, -1, exposed + QRegion(5, 505, 1, 1));
  QCOMPARE(paints, 4);
  paints = 0;
  stack.paint(painter, &drawing, 0, exposed);
  QCOMPARE(paints, 2);
  paints = 0;
  stack.paint(painter, &drawing);
  QCOMPARE(paints, 51);
}

void MarksTest::aMovedMarkIsTheMarkDrawnThere_data() {
  QTest::addColumn<ToolKind>("kind");
  for (const ToolRow& tool : toolRows()) {
    if (tool.kind != ToolKind::Text)
      QTest::newRow(tool.track) << tool.kind;
  }
}

void MarksTest::aMovedMarkIsTheMarkDrawnThere() {
  QFETCH(ToolKind, kind);
  const QImage pattern = noisePattern(QSize(320, 240));
  const ToolStyle style{kRed, 8};
  const std::vector<QPointF> points{{60, 50}, {120, 90}, {180, 110}};
  const QPointF delta(37, 21);
  std::vector<QPointF> there;
  for (const QPointF& point : points)
    there.push_back(point + delta);
  const auto mark = drawn(kind, style, pattern, points);
  const auto copy = mark->clone();
  copy->translate(delta);
  QCOMPARE(withMark(pattern, *copy), withMark(pattern, *drawn(kind, style, pattern, there)));
  // The original stays where it was.
  QCOMPARE(withMark(pattern, *mark), withMark(pattern, *drawn(kind, style, pattern, points)));
}

void MarksTest::movesAndRemovalsAreStepsOfTheStack() {
  const QImage pattern = noisePattern(QSize(320, 240));
  const ToolStyle style{kRed, 4};
  const auto rectangle = [&](const QPointF& offset) {
    return drawn(ToolKind::Rectangle, style, pattern, {QPointF(40, 30) + offset, {120, 90}});
  };
  const auto brush = [&] {
    return drawn(ToolKind::Brush, style, pattern, {{100, 150}, {200, 160}, {280, 200}});
  };
  const auto picture = [&](std::vector<std::unique_ptr<Mark>> marks) {
    MarkStack stack;
    for (auto& mark : marks)
      stack.push(std::move(mark));
    return withStack(pattern, stack);
  };
  std::vector<std::unique_ptr<Mark>> both;
  both.push_back(rectangle({}));
  both.push_back(brush());
  MarkStack stack;
  stack.push(rectangle({}));
  stack.push(brush());
  const QImage before = withStack(pattern, stack);
  QCOMPARE(before, picture(std::move(both)));
  QCOMPARE(stack.markAt({45, 35}), 0);
  QCOMPARE(stack.markAt({150, 155}), 1);
  QCOMPARE(stack.markAt({300, 20}), -1);

  // The rectangle's copy moves; its corner at 40,30 goes to 55,40, the other corner with it.
  const quint64 revision = stack.revision();
  Mark* moving = stack.edit(0);
  QVERIFY(moving);
  moving->translate({10, 4});
  moving->translate({5, 6});
  QVERIFY(stack.revision() != revision);
  auto moved = drawn(ToolKind::Rectangle, style, pattern, {{55, 40}, {135, 100}});
  std::vector<std::unique_ptr<Mark>> afterMove;
  afterMove.push_back(std::move(moved));
  afterMove.push_back(brush());
  const QImage movedPicture = picture(std::move(afterMove));
  QCOMPARE(withStack(pattern, stack), movedPicture);
  QVERIFY(stack.remove(1));
  const QImage removed = withStack(pattern, stack);
  QCOMPARE(stack.count(), 1);
  QVERIFY(removed != movedPicture);

  QVERIFY(stack.undo());
  QCOMPARE(withStack(pattern, stack), movedPicture);
  QVERIFY(stack.undo());
  QCOMPARE(withStack(pattern, stack), before);
  QVERIFY(stack.redo());
  QVERIFY(stack.redo());
  QCOMPARE(withStack(pattern, stack), removed);
  QVERIFY(!stack.redo());
  // Out of range there is nothing to edit or remove, and no step is made.
  QVERIFY(!stack.edit(1));
  QVERIFY(!stack.remove(-1));
  QVERIFY(stack.undo());
  QCOMPARE(withStack(pattern, stack), movedPicture);
}

void MarksTest::highlighterKeepsDarkTextDark() {
  // Black "text" lines on white and a mid grey band, under a yellow highlighter.
  QImage page(120, 60, QImage::Format_RGB32);
  page.fill(Qt::white);
  for (int x = 10; x < 110; ++x) {
    page.setPixel(x, 28, qRgb(0, 0, 0));
    page.setPixel(x, 32, qRgb(128, 128, 128));
  }
  const QColor yellow(0xfa, 0xdb, 0x14);
  const auto mark =
      drawn(ToolKind::Highlighter, ToolStyle{yellow, 18}, page, {{5, 30}, {60, 30}, {115, 30}});
  const QImage out = withMark(page, *mark);
  QCOMPARE(out.pixelColor(50, 24), yellow);
  QCOMPARE(out.pixelColor(50, 28), QColor(0, 0, 0));
  const QColor grey = out.pixelColor(50, 32);
  QVERIFY(qAbs(grey.red() - 128 * yellow.red() / 255) <= 1);
  QVERIFY(qAbs(grey.green() - 128 * yellow.green() / 255) <= 1);
  QVERIFY(qAbs(grey.blue() - 128 * yellow.blue() / 255) <= 1);
  // Outside the stroke the page is as it was.
  QCOMPARE(out.pixelColor(50, 5), QColor(Qt::white));
}

void MarksTest::viewOfIsThePartAndLeavesTheSourceAlone() {
  QImage source = noisePattern(QSize(64, 48));
  const QImage original = source.copy();
  const QRect part(10, 7, 30, 20);
  QImage view = viewOf(source, part);
  QCOMPARE(view, original.copy(part));
  QCOMPARE(view.constBits(), source.constScanLine(part.top()) + part.left() * 4);
  // A part reaching outside the picture is what a copy of it would be.
  const QRect beyond(50, 40, 30, 20);
  QCOMPARE(viewOf(source, beyond), source.copy(beyond));
  // A picture's resolution and ratio are kept.
  QImage dense = source.copy();
  dense.setDotsPerMeterX(5000);
  dense.setDevicePixelRatio(2);
  QCOMPARE(viewOf(dense, part).dotsPerMeterX(), 5000);
  QCOMPARE(viewOf(dense, part).devicePixelRatio(), 2.0);
  // Painting on the view paints on a copy of it.
  QPainter(&view).fillRect(QRect(0, 0, 5, 5), kRed);
  QCOMPARE(source, original);
  QCOMPARE(view.pixelColor(2, 2), kRed);
  // A view outlives the picture it was taken from, even when that picture changes afterwards.
  const QImage kept = viewOf(source, part);
  source.fill(Qt::black);
  source = QImage();
  QCOMPARE(kept, original.copy(part));
}

void MarksTest::textMarkPaintsItsLines() {
  QImage white(400, 200, QImage::Format_RGB32);
  white.fill(Qt::white);
  TextMark mark(ToolStyle{kBlue, 40});
  mark.setTopLeft(QPointF(30, 20));
  mark.setText(QStringLiteral("HIH\nHH"));
  QVERIFY(!mark.isEmpty());
  QCOMPARE(QFontInfo(mark.font()).pixelSize(), 40);
  const QImage out = withMark(white, mark);

  const QRect changed = changedArea(white, out);
  QVERIFY(mark.boundingRect().contains(QRectF(changed)));
  const QFontMetricsF metrics(mark.font());
  // Two lines of ink, one font height apart: the first between y 20 and 20 + height, the second
  // below it; the first wider than the second.
  const QRect first = inkArea(out, Qt::white, QRect(0, 20, 400, qRound(metrics.height())));
  const QRect second = inkArea(
      out, Qt::white, QRect(0, 20 + qRound(metrics.height()), 400, 180 - qRound(metrics.height())));
  QVERIFY(!first.isEmpty());
  QVERIFY(!second.isEmpty());
  QVERIFY(first.width() > second.width());
  QVERIFY(qAbs(first.left() - 30) <= 4);
  QVERIFY(qAbs(second.left() - 30) <= 4);
  QVERIFY(qAbs((second.top() - first.top()) - metrics.height()) <= 1);
  // The stems of the letters are the text's colour at full cover.
  int exact = 0;
  for (int y = first.top(); y <= first.bottom(); ++y) {
    for (int x = first.left(); x <= first.right(); ++x)
      exact += out.pixelColor(x, y) == kBlue;
  }
  QVERIFY(exact > 100);
}

void MarksTest::emptyTextIsEmpty() {
  TextMark mark(ToolStyle{kBlue, 20});
  mark.setTopLeft(QPointF(5, 5));
  QVERIFY(mark.isEmpty());
  mark.setText(QStringLiteral(" \n\t "));
  QVERIFY(mark.isEmpty());
  mark.setText(QStringLiteral("\n.\n"));
  QVERIFY(!mark.isEmpty());
}

void MarksTest::undoAndRedoRestoreExactly() {
  const QImage pattern = noisePattern(QSize(320, 240));
  const ToolStyle style{kRed, 5};
  std::vector<std::unique_ptr<Mark>> marks;
  marks.push_back(drawn(ToolKind::Rectangle, style, pattern, {{20, 20}, {200, 150}}));
  marks.push_back(drawn(ToolKind::Mosaic, ToolStyle{kRed, 6}, pattern, {{10, 20}, {300, 200}}));
  marks.push_back(drawn(ToolKind::Arrow, style, pattern, {{300, 10}, {60, 200}}));
  const Mark* raw[3] = {marks[0].get(), marks[1].get(), marks[2].get()};
  // The picture after the first n marks, painted directly.
  auto after = [&](int n) {
    return paintedOn(pattern, [&](QPainter& painter) {
      for (int i = 0; i < n; ++i)
        raw[i]->paint(painter);
    });
  };
  const QImage states[4] = {pattern, after(1), after(2), after(3)};
  QVERIFY(states[1] != states[0]);
  QVERIFY(states[2] != states[1]);
  QVERIFY(states[3] != states[2]);

  MarkStack stack;
  for (auto& mark : marks)
    QVERIFY(stack.push(std::move(mark)));
  QCOMPARE(withStack(pattern, stack), states[3]);
  for (int n = 2; n >= 0; --n) {
    QVERIFY(stack.undo());
    QCOMPARE(withStack(pattern, stack), states[n]);
    QCOMPARE(stack.count(), n);
  }
  QVERIFY(!stack.canUndo());
  QVERIFY(!stack.undo());
  QCOMPARE(withStack(pattern, stack), pattern);
  for (int n = 1; n <= 3; ++n) {
    QVERIFY(stack.canRedo());
    QVERIFY(stack.redo());
    QCOMPARE(withStack(pattern, stack), states[n]);
  }
  QVERIFY(!stack.canRedo());
  QVERIFY(!stack.redo());
  QVERIFY(stack.boundingRect().contains(QRectF(changedArea(pattern, states[3]))));
}

// Several marks made at once (the items a redaction found) come and go with one undo and redo,
// each painted as alone; empty ones are dropped, and none at all makes no step.
void MarksTest::marksPushedTogetherAreOneStep() {
  const QImage pattern = noisePattern(QSize(240, 160));
  const ToolStyle style{kRed, 4};
  MarkStack stack;
  QVERIFY(stack.push(drawn(ToolKind::Oval, style, pattern, {{10, 10}, {60, 50}})));
  const QImage first = withStack(pattern, stack);
  std::vector<std::unique_ptr<Mark>> together;
  together.push_back(drawn(ToolKind::Rectangle, style, pattern, {{80, 20}, {140, 60}}));
  together.push_back(drawn(ToolKind::Rectangle, style, pattern, {{90, 90}, {90, 90}}));
  together.push_back(nullptr);
  together.push_back(drawn(ToolKind::Arrow, style, pattern, {{20, 140}, {220, 100}}));
  const QImage expected = paintedOn(first, [&](QPainter& painter) {
    together[0]->paint(painter);
    together[3]->paint(painter);
  });
  QCOMPARE(stack.pushAll(std::move(together)), 2);
  QCOMPARE(stack.count(), 3);
  QCOMPARE(withStack(pattern, stack), expected);
  QVERIFY(stack.undo());
  QCOMPARE(stack.count(), 1);
  QCOMPARE(withStack(pattern, stack), first);
  QVERIFY(stack.redo());
  QCOMPARE(withStack(pattern, stack), expected);
  QVERIFY(!stack.canRedo());

  const quint64 revision = stack.revision();
  std::vector<std::unique_ptr<Mark>> nothing;
  nothing.push_back(drawn(ToolKind::Rectangle, style, pattern, {{30, 30}, {30, 30}}));
  QCOMPARE(stack.pushAll(std::move(nothing)), 0);
  QCOMPARE(stack.revision(), revision);
  QCOMPARE(stack.count(), 3);
  QVERIFY(stack.undo());
  QCOMPARE(stack.count(), 1);
}

void MarksTest::pushDropsEmptyMarksAndClearsRedo() {
  const QImage pattern = noisePattern(QSize(200, 150));
  const ToolStyle style{kRed, 4};
  MarkStack stack;
  QVERIFY(!stack.push(nullptr));
  QVERIFY(stack.push(drawn(ToolKind::Oval, style, pattern, {{10, 10}, {100, 80}})));
  QVERIFY(stack.push(drawn(ToolKind::Brush, style, pattern, {{10, 100}, {150, 120}})));
  QVERIFY(stack.undo());
  QVERIFY(stack.canRedo());
  // A click does not count as a new mark: what was undone can still be redone.
  QVERIFY(!stack.push(drawn(ToolKind::Rectangle, style, pattern, {{50, 50}, {50, 50}})));
  QVERIFY(stack.canRedo());
  QVERIFY(stack.push(drawn(ToolKind::Arrow, style, pattern, {{190, 10}, {20, 140}})));
  QVERIFY(!stack.canRedo());
  QCOMPARE(stack.count(), 2);
  stack.clear();
  QVERIFY(!stack.canUndo());
  QVERIFY(!stack.canRedo());
  QCOMPARE(withStack(pattern, stack), pattern);
}

void MarksTest::editBoxGrowsWithItsText() {
  QWidget parent;
  parent.resize(600, 400);
  TextEditBox box(&parent);
  parent.show();
  QVERIFY(box.isHidden());
  box.open(QPoint(50, 40), QPointF(50, 40), ToolStyle{kBlue, 24}, 1.0);
  QVERIFY(box.isVisible());
  QVERIFY(box.isOpen());
  QCOMPARE(box.pos(), QPoint(50 - TextEditBox::kPadding, 40 - TextEditBox::kPadding));
  const QSize empty = box.size();
  QTest::keyClicks(&box, QStringLiteral("Hello"));
  const QSize hello = box.size();
  QVERIFY(hello.width() > empty.width());
  QTest::keyClicks(&box, QStringLiteral(", world"));
  QVERIFY(box.width() > hello.width());
  QCOMPARE(box.height(), hello.height());
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClicks(&box, QStringLiteral("x"));
  QVERIFY(box.height() > hello.height());
  // Nothing scrolled out of sight.
  QCOMPARE(box.horizontalScrollBar()->value(), 0);
  QCOMPARE(box.verticalScrollBar()->value(), 0);
}

void MarksTest::editBoxBecomesATextMarkAtItsPlace() {
  QWidget parent;
  parent.resize(600, 400);
  TextEditBox box(&parent);
  parent.show();
  QVERIFY(!box.commit());

  const ToolStyle style{kBlue, 30};
  box.open(QPoint(100, 60), QPointF(200, 120), style, 2.0);
  QTest::keyClicks(&box, QStringLiteral("two"));
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClicks(&box, QStringLiteral("lines"));
  const auto mark = box.commit();
  QVERIFY(mark);
  QVERIFY(!box.isOpen());
  QVERIFY(box.isHidden());
  QCOMPARE(mark->text(), QStringLiteral("two\nlines"));
  QCOMPARE(mark->topLeft(), QPointF(200, 120));
  QCOMPARE(mark->color(), kBlue);
  QCOMPARE(mark->font().pixelSize(), 30);

  // Opened again, nothing typed: no mark.
  box.open(QPoint(10, 10), QPointF(10, 10), style, 1.0);
  QVERIFY(box.toPlainText().isEmpty());
  QTest::keyClicks(&box, QStringLiteral("   "));
  QVERIFY(!box.commit());
}

void MarksTest::editBoxTextLiesWhereTheMarkPaintsIt() {
  const QColor ground(0x20, 0x30, 0x40);
  QWidget parent;
  parent.resize(500, 240);
  QPalette colors = parent.palette();
  colors.setColor(QPalette::Window, ground);
  parent.setPalette(colors);
  parent.setAutoFillBackground(true);
  TextEditBox box(&parent);
  parent.show();
  const ToolStyle style{QColor(0xff, 0xe0, 0x10), 32};
  box.open(QPoint(60, 50), QPointF(60, 50), style, 1.0);
  box.setCursorWidth(0);
  QTest::keyClicks(&box, QStringLiteral("Hello"));
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClicks(&box, QStringLiteral("World"));
  const QImage shown = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The box is transparent: the parent's colour shows around the text, inside the dashed frame.
  const QRect inside = box.geometry().adjusted(1, 1, -1, -1);
  QCOMPARE(shown.pixelColor(inside.topLeft() + QPoint(1, 1)), ground);
  QCOMPARE(shown.pixelColor(inside.bottomRight() - QPoint(1, 1)), ground);

  const auto mark = box.commit();
  QVERIFY(mark);
  QImage plain(parent.size(), QImage::Format_RGB32);
  plain.fill(ground);
  const QImage painted = withMark(plain, *mark);
  const QRect typed = inkArea(shown, ground, inside);
  const QRect marked = inkArea(painted, ground, painted.rect());
  QVERIFY(!typed.isEmpty());
  QVERIFY2(sameWithin(typed, marked, 1),
           qPrintable(describe(typed) + QStringLiteral(" typed, marked ") + describe(marked)));
}

void MarksTest::editBoxScalesItsFontToTheScreen() {
  QWidget parent;
  TextEditBox box(&parent);
  box.open(QPoint(0, 0), QPointF(0, 0), ToolStyle{kBlue, 30}, 2.0);
  QCOMPARE(QFontInfo(box.font()).pixelSize(), 15);
  box.setStyle(ToolStyle{kRed, 48});
  QCOMPARE(QFontInfo(box.font()).pixelSize(), 24);
  QCOMPARE(box.palette().color(QPalette::Text), kRed);
}

void MarksTest::editBoxTakesInputMethodText() {
  QWidget parent;
  TextEditBox box(&parent);
  parent.show();
  box.open(QPoint(0, 0), QPointF(0, 0), ToolStyle{kBlue, 20}, 1.0);
  QVERIFY(box.testAttribute(Qt::WA_InputMethodEnabled));
  const int before = box.width();
  QInputMethodEvent preedit(QStringLiteral("ni"), {});
  QApplication::sendEvent(&box, &preedit);
  QInputMethodEvent committed;
  committed.setCommitString(QStringLiteral("你好"));
  QApplication::sendEvent(&box, &committed);
  QCOMPARE(box.toPlainText(), QStringLiteral("你好"));
  QVERIFY(box.width() > before);
  QCOMPARE(box.commit()->text(), QStringLiteral("你好"));
}

void MarksTest::editBoxEscapeAsksForCommit() {
  QWidget parent;
  TextEditBox box(&parent);
  parent.show();
  QSignalSpy escapes(&box, &TextEditBox::escapePressed);
  box.open(QPoint(0, 0), QPointF(0, 0), ToolStyle{kBlue, 20}, 1.0);
  QTest::keyClicks(&box, QStringLiteral("kept"));
  QTest::keyClick(&box, Qt::Key_Escape);
  QCOMPARE(escapes.count(), 1);
  // Esc alone neither closes the box nor loses the text: the editor commits it.
  QVERIFY(box.isOpen());
  QCOMPARE(box.commit()->text(), QStringLiteral("kept"));
}

QTEST_MAIN(MarksTest)
#include "marks_test.moc"

void MarksTest::boxHandlesAndTheirHits_data() {
  QTest::addColumn<QPointF>("point");
  QTest::addColumn<qreal>("tolerance");
  QTest::addColumn<int>("handle");
  QTest::newRow("on the top-left corner") << QPointF(10, 20) << 6.0 << int(markhandles::TopLeft);
  QTest::newRow("near the top edge's middle") << QPointF(64, 14) << 6.0 << int(markhandles::Top);
  QTest::newRow("just past the reach") << QPointF(64, 13) << 6.0 << -1;
  QTest::newRow("bottom-right, both ways")
      << QPointF(116, 76) << 6.0 << int(markhandles::BottomRight);
  QTest::newRow("left edge's middle") << QPointF(8, 45) << 2.0 << int(markhandles::Left);
  QTest::newRow("inside, away from every handle") << QPointF(40, 40) << 6.0 << -1;
  QTest::newRow("a wider reach at a scale of 2")
      << QPointF(122, 80) << 12.0 << int(markhandles::BottomRight);
}

void MarksTest::boxHandlesAndTheirHits() {
  QFETCH(QPointF, point);
  QFETCH(qreal, tolerance);
  QFETCH(int, handle);
  const QRectF box(10, 20, 100, 50);
  const QList<QPointF> handles = markhandles::ofBox(box);
  QCOMPARE(handles,
           (QList<QPointF>{
               {10, 20}, {60, 20}, {110, 20}, {110, 45}, {110, 70}, {60, 70}, {10, 70}, {10, 45}}));
  QCOMPARE(markhandles::at(handles, point, tolerance), handle);
}

void MarksTest::resizedBoxMovesTheHandlesEdges_data() {
  using namespace markhandles;
  QTest::addColumn<BoxHandle>("handle");
  QTest::addColumn<QPointF>("delta");
  QTest::addColumn<QRectF>("resized");
  // From the box 100,100 200x100.
  QTest::newRow("top-left corner out") << TopLeft << QPointF(-20, -10) << QRectF(80, 90, 220, 110);
  QTest::newRow("bottom-right corner in")
      << BottomRight << QPointF(-50, -30) << QRectF(100, 100, 150, 70);
  QTest::newRow("top edge: only the top") << Top << QPointF(40, 25) << QRectF(100, 125, 200, 75);
  QTest::newRow("right edge: only the right")
      << Right << QPointF(30, 99) << QRectF(100, 100, 230, 100);
  QTest::newRow("bottom-left corner")
      << BottomLeft << QPointF(10, 10) << QRectF(110, 100, 190, 110);
  QTest::newRow("left edge past the right one turns over")
      << Left << QPointF(250, 0) << QRectF(300, 100, 50, 100);
  QTest::newRow("top-right past both opposite edges")
      << TopRight << QPointF(-260, 130) << QRectF(40, 200, 60, 30);
  QTest::newRow("bottom edge onto the top: flat")
      << Bottom << QPointF(0, -100) << QRectF(100, 100, 200, 0);
}

void MarksTest::resizedBoxMovesTheHandlesEdges() {
  QFETCH(markhandles::BoxHandle, handle);
  QFETCH(QPointF, delta);
  QFETCH(QRectF, resized);
  QCOMPARE(markhandles::resizedBox(QRectF(100, 100, 200, 100), handle, delta), resized);
}

void MarksTest::handleCursorsFollowTheirDirection_data() {
  using namespace markhandles;
  QTest::addColumn<int>("box");  // a box handle, or -1 for the line's end
  QTest::addColumn<QLineF>("line");
  QTest::addColumn<Qt::CursorShape>("shape");
  QTest::newRow("top-left") << int(TopLeft) << QLineF() << Qt::SizeFDiagCursor;
  QTest::newRow("bottom-right") << int(BottomRight) << QLineF() << Qt::SizeFDiagCursor;
  QTest::newRow("top-right") << int(TopRight) << QLineF() << Qt::SizeBDiagCursor;
  QTest::newRow("bottom-left") << int(BottomLeft) << QLineF() << Qt::SizeBDiagCursor;
  QTest::newRow("top") << int(Top) << QLineF() << Qt::SizeVerCursor;
  QTest::newRow("bottom") << int(Bottom) << QLineF() << Qt::SizeVerCursor;
  QTest::newRow("left") << int(Left) << QLineF() << Qt::SizeHorCursor;
  QTest::newRow("right") << int(Right) << QLineF() << Qt::SizeHorCursor;
  // Screen coordinates: y grows downwards.
  QTest::newRow("line to the right") << -1 << QLineF(0, 0, 100, 10) << Qt::SizeHorCursor;
  QTest::newRow("line to the left") << -1 << QLineF(0, 0, -100, -10) << Qt::SizeHorCursor;
  QTest::newRow("line up and right") << -1 << QLineF(0, 0, 100, -90) << Qt::SizeBDiagCursor;
  QTest::newRow("line down and left") << -1 << QLineF(0, 0, -100, 90) << Qt::SizeBDiagCursor;
  QTest::newRow("line down") << -1 << QLineF(0, 0, 5, 100) << Qt::SizeVerCursor;
  QTest::newRow("line down and right") << -1 << QLineF(0, 0, 100, 100) << Qt::SizeFDiagCursor;
}

void MarksTest::handleCursorsFollowTheirDirection() {
  QFETCH(int, box);
  QFETCH(QLineF, line);
  QFETCH(Qt::CursorShape, shape);
  QCOMPARE(box >= 0 ? markhandles::boxCursor(markhandles::BoxHandle(box))
                    : markhandles::lineCursor(line),
           shape);
}

void MarksTest::aReshapedMarkIsTheMarkDrawnSo_data() {
  QTest::addColumn<ToolKind>("kind");
  QTest::addColumn<int>("handle");
  QTest::addColumn<QPointF>("delta");
  QTest::addColumn<QPointF>("from");  // where the reshaped mark would have been drawn
  QTest::addColumn<QPointF>("to");
  // Each drawn from 60,50 to 180,130 first.
  QTest::newRow("rectangle, bottom-right corner")
      << ToolKind::Rectangle << int(markhandles::BottomRight) << QPointF(30, 20) << QPointF(60, 50)
      << QPointF(210, 150);
  QTest::newRow("rectangle, left edge past the right")
      << ToolKind::Rectangle << int(markhandles::Left) << QPointF(160, 9) << QPointF(180, 50)
      << QPointF(220, 130);
  QTest::newRow("oval, top edge") << ToolKind::Oval << int(markhandles::Top) << QPointF(0, -30)
                                  << QPointF(60, 20) << QPointF(180, 130);
  QTest::newRow("arrow, its tail")
      << ToolKind::Arrow << 0 << QPointF(-40, 60) << QPointF(20, 110) << QPointF(180, 130);
  QTest::newRow("arrow, its tip") << ToolKind::Arrow << 1 << QPointF(50, -100) << QPointF(60, 50)
                                  << QPointF(230, 30);
}

void MarksTest::aReshapedMarkIsTheMarkDrawnSo() {
  QFETCH(ToolKind, kind);
  QFETCH(int, handle);
  QFETCH(QPointF, delta);
  QFETCH(QPointF, from);
  QFETCH(QPointF, to);
  const QImage pattern = noisePattern(QSize(320, 240));
  const ToolStyle style{kRed, 5};
  const auto mark = drawn(kind, style, pattern, {{60, 50}, {180, 130}});
  const auto reshaped = mark->reshaped(handle, delta);
  QCOMPARE(reshaped->kind(), kind);
  QCOMPARE(withMark(pattern, *reshaped),
           withMark(pattern, *drawn(kind, style, pattern, {from, to})));
  // The original is left as it was.
  QCOMPARE(withMark(pattern, *mark),
           withMark(pattern, *drawn(kind, style, pattern, {{60, 50}, {180, 130}})));
}

void MarksTest::aReshapedTextScalesItsFontFromTheOppositeSide_data() {
  using namespace markhandles;
  QTest::addColumn<BoxHandle>("handle");
  QTest::addColumn<QPointF>("drag");  // in parts of the box's width and height
  QTest::addColumn<int>("size");
  QTest::addColumn<QString>("kept");  // the side or corner that stays
  // A 24 px text of two lines.
  QTest::newRow("bottom-right corner down by half: half as large again")
      << BottomRight << QPointF(0, 0.5) << 36 << "topLeft";
  QTest::newRow("top edge down by a quarter: smaller")
      << Top << QPointF(0, 0.25) << 18 << "bottomLeft";
  QTest::newRow("left edge far out: the largest") << Left << QPointF(-20, 0) << 144 << "topRight";
  QTest::newRow("top-left corner nearly onto the bottom: the smallest")
      << TopLeft << QPointF(0, 0.95) << 8 << "bottomRight";
}

void MarksTest::aReshapedTextScalesItsFontFromTheOppositeSide() {
  QFETCH(markhandles::BoxHandle, handle);
  QFETCH(QPointF, drag);
  QFETCH(int, size);
  QFETCH(QString, kept);
  TextMark text(ToolStyle{kBlue, 24});
  text.setText(QStringLiteral("Zefo\nsteps"));
  text.setTopLeft(QPointF(40, 30));
  const QRectF box(text.topLeft(), TextMark::layoutSize(text.font(), text.text()));
  QCOMPARE(text.handles(), markhandles::ofBox(box));
  const QPointF delta(drag.x() * box.width(), drag.y() * box.height());
  const auto reshaped = text.reshaped(handle, delta);
  const auto& scaled = static_cast<const TextMark&>(*reshaped);
  QCOMPARE(scaled.style().size, size);
  QCOMPARE(scaled.style().color, kBlue);
  QCOMPARE(scaled.text(), text.text());
  const QRectF now(scaled.topLeft(), TextMark::layoutSize(scaled.font(), scaled.text()));
  const auto corner = [&](const QRectF& r) {
    return kept == "topLeft"      ? r.topLeft()
           : kept == "bottomLeft" ? r.bottomLeft()
           : kept == "topRight"   ? r.topRight()
                                  : r.bottomRight();
  };
  QCOMPARE(corner(now), corner(box));
}

void MarksTest::aRestyledMarkIsTheMarkDrawnInThatStyle_data() {
  QTest::addColumn<ToolKind>("kind");
  for (const ToolRow& tool : toolRows()) {
    if (tool.kind != ToolKind::Text)
      QTest::newRow(tool.track) << tool.kind;
  }
}

void MarksTest::aRestyledMarkIsTheMarkDrawnInThatStyle() {
  QFETCH(ToolKind, kind);
  const QImage pattern = noisePattern(QSize(320, 240));
  const std::vector<QPointF> points{{60, 50}, {120, 90}, {180, 110}};
  const ToolStyle before{kRed, 4};
  ToolStyle after{kBlue, 11, true, true};
  const auto mark = drawn(kind, before, pattern, points);
  const auto copy = mark->clone();
  copy->setStyle(after);
  QCOMPARE(copy->style(), after);
  QCOMPARE(withMark(pattern, *copy), withMark(pattern, *drawn(kind, after, pattern, points)));
  QVERIFY(withMark(pattern, *copy) != withMark(pattern, *mark));
  QCOMPARE(mark->style(), before);
}

void MarksTest::shapeStylesFillAndOutline() {
  const QImage white(QSize(200, 160), QImage::Format_RGB32);
  QImage ground = white;
  ground.fill(Qt::white);
  const std::vector<QPointF> corners{{40, 30}, {160, 130}};
  // A filled rectangle and oval cover their middle; an outline leaves it.
  for (ToolKind kind : {ToolKind::Rectangle, ToolKind::Oval}) {
    const QImage outline = withMark(ground, *drawn(kind, ToolStyle{kRed, 4}, ground, corners));
    const QImage filled = withMark(ground, *drawn(kind, ToolStyle{kRed, 4, true}, ground, corners));
    QCOMPARE(outline.pixelColor(100, 80), QColor(Qt::white));
    QCOMPARE(filled.pixelColor(100, 80), kRed);
  }
  // A solid head is a filled triangle; an outlined one leaves the inside of its barbs alone
  // and still has them: ink on both sides of the shaft near the tip.
  const std::vector<QPointF> arrow{{20, 80}, {180, 80}};
  const QImage solid = withMark(ground, *drawn(ToolKind::Arrow, ToolStyle{kRed, 4}, ground, arrow));
  const auto outlinedMark = drawn(ToolKind::Arrow, ToolStyle{kRed, 4, false, true}, ground, arrow);
  const QImage outlined = withMark(ground, *outlinedMark);
  // Between a barb and the shaft, a few pixels behind the tip.
  const QPoint insideHead(164, 83);
  QCOMPARE(solid.pixelColor(insideHead), kRed);
  QCOMPARE(outlined.pixelColor(insideHead), QColor(Qt::white));
  QVERIFY(inkArea(outlined, Qt::white, QRect(150, 60, 30, 40)).height() > 16);
  QVERIFY(outlinedMark->boundingRect().contains(changedArea(outlined, ground)));
}

void MarksTest::aReshapeIsOneStepAndAHiddenMarkIsLeftOut() {
  const QImage pattern = noisePattern(QSize(320, 240));
  const ToolStyle style{kRed, 4};
  const auto step = [&](const QPointF& at) { return drawn(ToolKind::Step, style, pattern, {at}); };
  MarkStack stack;
  stack.push(drawn(ToolKind::Rectangle, style, pattern, {{40, 30}, {120, 90}}));
  stack.push(step({200, 60}));
  stack.push(step({260, 160}));
  const QImage before = withStack(pattern, stack);
  // A drag of a handle: the mark as it was kept aside, one step made at the first move, and
  // the mark in it replaced on every move.
  const auto original = stack.at(0).clone();
  QVERIFY(stack.edit(0));
  QVERIFY(stack.replace(0, original->reshaped(markhandles::BottomRight, {10, 10})));
  QVERIFY(stack.replace(0, original->reshaped(markhandles::BottomRight, {30, 40})));
  QVERIFY(!stack.replace(3, step({10, 10})));
  MarkStack expected;
  expected.push(drawn(ToolKind::Rectangle, style, pattern, {{40, 30}, {150, 130}}));
  expected.push(step({200, 60}));
  expected.push(step({260, 160}));
  const QImage reshaped = withStack(pattern, stack);
  QCOMPARE(reshaped, withStack(pattern, expected));
  QVERIFY(stack.undo());
  QCOMPARE(withStack(pattern, stack), before);
  QVERIFY(stack.redo());
  QCOMPARE(withStack(pattern, stack), reshaped);
  // A hidden mark is not painted; the steps after it keep their numbers.
  MarkStack withoutFirst;
  withoutFirst.push(step({200, 60}));
  withoutFirst.push(step({260, 160}));
  const QImage hidden =
      paintedOn(pattern, [&](QPainter& painter) { stack.paint(painter, nullptr, 0); });
  QCOMPARE(hidden, withStack(pattern, withoutFirst));
}

void MarksTest::marksUnderAPointByBoundsOrByPaint_data() {
  QTest::addColumn<QPointF>("point");
  QTest::addColumn<int>("byBounds");
  QTest::addColumn<int>("byPaint");  // within 6 pixels
  // A rectangle 40,30 to 120,90 with a 4-pixel stroke (painted from y 28 to 32 along its top),
  // and an arrow from 200,40 to 280,200 over nothing else.
  QTest::newRow("on the rectangle's top edge") << QPointF(80, 30) << 0 << 0;
  QTest::newRow("just inside it, within reach of the edge") << QPointF(80, 37) << 0 << 0;
  QTest::newRow("inside it, out of reach") << QPointF(80, 60) << 0 << -1;
  QTest::newRow("beside the edge, outside the bounds") << QPointF(80, 24) << -1 << 0;
  QTest::newRow("on the arrow's shaft") << QPointF(240, 120) << 1 << 1;
  QTest::newRow("in the arrow's bounds, off it") << QPointF(210, 180) << 1 << -1;
  QTest::newRow("nowhere") << QPointF(20, 220) << -1 << -1;
}

void MarksTest::marksUnderAPointByBoundsOrByPaint() {
  QFETCH(QPointF, point);
  QFETCH(int, byBounds);
  QFETCH(int, byPaint);
  const QImage pattern = noisePattern(QSize(320, 240));
  MarkStack stack;
  stack.push(drawn(ToolKind::Rectangle, ToolStyle{kRed, 4}, pattern, {{40, 30}, {120, 90}}));
  stack.push(drawn(ToolKind::Arrow, ToolStyle{kRed, 4}, pattern, {{200, 40}, {280, 200}}));
  QCOMPARE(stack.markAt(point), byBounds);
  QCOMPARE(stack.markAt(point, 6.0), byPaint);
}
