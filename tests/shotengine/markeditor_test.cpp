// The marks of the capture editor as logic, without a window: pointer gestures and keys that
// choose, move, reshape and delete marks, undo and redo, and style changes, each row checking
// the marks it leaves and the picture area it asks to repaint.
#include <QtTest>

#include <optional>

#include "editor/editormodes.h"
#include "editor/markeditor.h"
#include "editor/selection.h"
#include "marks/tooltable.h"

using shotengine::EditorModes;
using shotengine::MarkEditor;
using shotengine::MosaicJitter;
using shotengine::ToolKind;

namespace {

// One input of a row: a pointer gesture at a picture point, a key, a command or a new size.
struct Step {
  // Press, Move and Release read `point` as a place on the picture, Arrow reads it as an offset,
  // and only Size reads `size`. The other kinds carry no data, so key() builds them.
  enum Kind { Press, Move, Release, Arrow, Delete, LetGo, Undo, Redo, Size, AddTwo };
  Kind kind;
  QPointF point;
  int size = 0;
};

Step press(qreal x, qreal y) {
  return {Step::Press, QPointF(x, y)};
}
Step move(qreal x, qreal y) {
  return {Step::Move, QPointF(x, y)};
}
Step release(qreal x, qreal y) {
  return {Step::Release, QPointF(x, y)};
}
// The offset travels in `point`. run() rounds it with toPoint(), so a row should pass whole
// pixels.
Step arrow(qreal dx, qreal dy) {
  return {Step::Arrow, QPointF(dx, dy)};
}
Step key(Step::Kind kind) {
  return {kind, QPointF()};
}
Step size(int size) {
  return {Step::Size, QPointF(), size};
}

using Steps = QList<Step>;
using Tool = std::optional<ToolKind>;

// Goes to the MarkEditor constructor and into frameOf(), so the editor and the expected areas
// always use the same margin.
constexpr int kFrameMargin = 6;
// How far from a mark or handle a press may land and still hit it, passed to hitAt() on each
// press.
constexpr int kReach = 8;
// The rectangle tool's size until it is changed.
constexpr int kStroke = 4;

// The two rectangles every row starts with, as dragged (start to end).
const QRectF kFirst(QPointF(10, 10), QPointF(50, 40));
// Drawn second, so it is mark 1. It lies well clear of kFirst: the frames end at 59 and begin at
// 91, so a press meant for one cannot hit the other.
const QRectF kSecond(QPointF(100, 100), QPointF(160, 150));
// The two rectangles AddTwo adds together, as a feature adds the marks it made.
const QRectF kAddedA(QPointF(200, 20), QPointF(260, 40));
const QRectF kAddedB(QPointF(200, 200), QPointF(300, 230));

// The rectangle a rectangle mark's eight handles span: where it was dragged.
QRectF spanOf(const shotengine::Mark& mark) {
  // Starts from a real handle rather than from an empty rectangle, which would pull the origin
  // into the result. Taking minimum and maximum makes the order of the handles and the direction
  // of the drag irrelevant.
  const QList<QPointF> handles = mark.handles();
  QPointF topLeft = handles.first();
  QPointF bottomRight = handles.first();
  for (const QPointF& handle : handles) {
    topLeft = QPointF(qMin(topLeft.x(), handle.x()), qMin(topLeft.y(), handle.y()));
    bottomRight = QPointF(qMax(bottomRight.x(), handle.x()), qMax(bottomRight.y(), handle.y()));
  }
  return QRectF(topLeft, bottomRight);
}

// What the frame of a chosen rectangle dragged over `span` with a pen of `stroke` covers: the
// stroke, a pixel of antialiasing, then the handles' reach.
QRect frameOf(const QRectF& span, int stroke = kStroke) {
  // Dividing by 2.0 keeps the half pixel of an odd stroke. For kFirst with stroke 4 the pen is 3,
  // so 10,10 40x30 grows to 7,7 46x36, and the margin of 6 makes it 1,1 58x48. With stroke 8 the
  // pen is 5 and the frame is -1,-1 62x52.
  const qreal pen = stroke / 2.0 + 1;
  return span.adjusted(-pen, -pen, pen, pen)
      .toAlignedRect()
      .adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
}

// The pixels a rectangle dragged over `span` may paint. Undo and redo repaint what all marks
// cover before and after.
QRect strokeOf(const QRectF& span, int stroke = kStroke) {
  // The same growth as in frameOf() without the handles' margin: kSecond, 100,100 60x50, becomes
  // 97,97 66x56 at stroke 4.
  const qreal pen = stroke / 2.0 + 1;
  return span.adjusted(-pen, -pen, pen, pen).toAlignedRect();
}

// A rectangle mark of the tool's first style dragged over `span`.
std::unique_ptr<shotengine::Mark> rectangleOver(const QImage& picture, const QRectF& span) {
  // Made outside the editor, so it takes the tool's default style and not one changed through
  // setStyle(). The rows with added marks expect that default size to equal kStroke.
  auto mark = shotengine::createMark(
      ToolKind::Rectangle, shotengine::defaultStyle(ToolKind::Rectangle), picture, MosaicJitter(1));
  mark->press(span.topLeft());
  mark->move(span.bottomRight(), Qt::NoModifier);
  mark->release(span.bottomRight());
  return mark;
}

// Carries out a step as the capture editor does: its modes first, then the marks; returns the
// area the step asks to repaint.
QRect run(EditorModes& modes, MarkEditor& marks, const QImage& picture, const Step& step) {
  switch (step.kind) {
    case Step::Press: {
      // The hit has to be found before the modes see the press, because whether a mark lies under
      // the point decides which effect they return. The same hit is then handed to choose(), so
      // both work from one answer.
      const MarkEditor::Hit hit = marks.hitAt(modes, step.point, kReach);
      const EditorModes::Effect effect =
          modes.press(Qt::LeftButton, shotengine::Selection::Inside, hit.mark >= 0);
      // Called on every press, before the effect is acted on. Its area is kept even when the
      // effect neither chooses nor starts a mark, as for a press on empty picture with no tool.
      QRect changed = marks.press();
      if (effect == EditorModes::ChooseMark) {
        changed |= marks.choose(hit, step.point);
      } else if (effect == EditorModes::StartMark) {
        // Dereferencing the tool relies on StartMark being returned only while a tool is chosen.
        changed |= marks.startDrawing(*modes.tool(), picture, step.point);
      }
      return changed;
    }
    case Step::Move:
      // The mode set by the press decides where a move goes: to the chosen mark, to the mark being
      // drawn, or nowhere, which asks for no repaint.
      if (modes.mode() == EditorModes::MovingMark) {
        return marks.drag(step.point);
      }
      return modes.mode() == EditorModes::Drawing ? marks.draw(step.point, Qt::NoModifier)
                                                  : QRect();
    case Step::Release:
      // modes.release() ends the gesture and tells whether the drawn mark is to be kept. The marks
      // are told of every release, also one that ends a move or a plain click.
      return marks.release(step.point, modes.release(false) == EditorModes::KeepMark);
    case Step::Arrow:
      // An empty optional means that nothing was done, for example when no mark is chosen. It
      // becomes a null rectangle, which adds nothing to the union in steps().
      return marks.moveChosen(step.point.toPoint()).value_or(QRect());
    case Step::Delete:
      return marks.removeChosen().value_or(QRect());
    case Step::LetGo:
      return marks.letGo().value_or(QRect());
    case Step::Undo:
      return marks.undo().value_or(QRect());
    case Step::Redo:
      return marks.redo().value_or(QRect());
    case Step::AddTwo: {
      std::vector<std::unique_ptr<shotengine::Mark>> added;
      added.push_back(rectangleOver(picture, kAddedA));
      added.push_back(rectangleOver(picture, kAddedB));
      return marks.addAll(std::move(added)).value_or(QRect());
    }
    case Step::Size:
      // The callback edits the style in place, so only the size changes and the colour and flags
      // stay as they were.
      return marks.setStyle(modes, [&](shotengine::ToolStyle& style) { style.size = step.size; })
          .value_or(QRect());
  }
  return QRect();
}

// Goes through run() so that modes and marks see the same gesture as in a row. The returned areas
// are dropped, so this setup does not count towards a row's `repaint`.
void drawRectangle(EditorModes& modes,
                   MarkEditor& marks,
                   const QImage& picture,
                   const QRectF& span) {
  run(modes, marks, picture, press(span.left(), span.top()));
  run(modes, marks, picture, move(span.right(), span.bottom()));
  run(modes, marks, picture, release(span.right(), span.bottom()));
}

}  // namespace

// QTest columns and QFETCH carry their values through Qt's meta-type system, so these types must
// be declared to it, and at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Tool)
Q_DECLARE_METATYPE(ToolKind)

class MarkEditorTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs the slot ending in _data first and then calls its partner once per row, so the two
  // names must stay in step.
  void steps_data();
  void steps();
  void aPressWithAToolPaintsOrChooses_data();
  void aPressWithAToolPaintsOrChooses();
};

// The values of a row are streamed in the order of the columns below. A new column therefore needs
// a value at the same place in every row.
void MarkEditorTest::steps_data() {
  QTest::addColumn<Tool>("tool");
  QTest::addColumn<Steps>("steps");
  // The marks afterwards, as rectangles dragged, and their sizes.
  QTest::addColumn<QList<QRectF>>("spans");
  QTest::addColumn<QList<int>>("sizes");
  // The index of the chosen mark in drawing order, or -1 for none.
  QTest::addColumn<int>("chosen");
  // The union of what the steps asked to repaint.
  QTest::addColumn<QRect>("repaint");
  // How many steps can be undone afterwards (the two rectangles are two).
  QTest::addColumn<int>("undos");

  const Tool none;
  // 20,20 to 60,50. Several rows reach it by different drags, each with a total offset of 10,10,
  // such as 30,25 to 40,35.
  const QRectF moved = kFirst.translated(10, 10);
  const QList<int> sizes{kStroke, kStroke};

  // 30,25 lies in the hollow middle of kFirst, away from its stroke. Without a tool that is enough
  // to choose it.
  QTest::newRow("a click chooses a mark and changes nothing")
      << none << Steps{press(30, 25), release(30, 25)} << QList<QRectF>{kFirst, kSecond} << sizes
      << 0 << frameOf(kFirst) << 2;
  QTest::newRow("a click chooses the topmost of two marks")
      << none << Steps{press(120, 120), release(120, 120)} << QList<QRectF>{kFirst, kSecond}
      << sizes << 1 << frameOf(kSecond) << 2;
  // Two moves, yet one step on top of the two drawings, hence 3. The frame halfway needs no
  // mention: `|` on QRect gives the bounding rectangle, which already covers it.
  QTest::newRow("a drag moves the chosen mark as one step")
      << none << Steps{press(30, 25), move(35, 30), move(40, 35), release(40, 35)}
      << QList<QRectF>{moved, kSecond} << sizes << 0 << (frameOf(kFirst) | frameOf(moved)) << 3;
  // The first click chooses the mark, which makes its handles available. The second press then
  // takes the corner at 50,40, and only that corner moves, to 60,50.
  QTest::newRow("a drag by the corner handle reshapes the chosen mark")
      << none << Steps{press(30, 25), release(30, 25), press(50, 40),
                       move(55, 45),  move(60, 50),    release(60, 50)}
      << QList<QRectF>{QRectF(QPointF(10, 10), QPointF(60, 50)), kSecond} << sizes << 0
      << (frameOf(kFirst) | frameOf(QRectF(QPointF(10, 10), QPointF(60, 50)))) << 3;
  // The same press at 50,40 as in the row above, but with nothing chosen beforehand, so the whole
  // mark moves instead of its corner.
  QTest::newRow("a handle is found only on the chosen mark")
      << none << Steps{press(50, 40), move(60, 50), release(60, 50)}
      << QList<QRectF>{moved, kSecond} << sizes << 0 << (frameOf(kFirst) | frameOf(moved)) << 3;
  QTest::newRow("a press beside every mark lets go of the chosen one")
      << none << Steps{press(30, 25), release(30, 25), press(300, 300), release(300, 300)}
      << QList<QRectF>{kFirst, kSecond} << sizes << -1 << frameOf(kFirst) << 2;
  // 30,25 is 15 pixels from the nearest edge of kFirst, beyond kReach even with half the stroke
  // taken off, so a tool draws here. The new mark is not chosen, so the area has no handles'
  // margin.
  QTest::newRow("with a tool a press inside a mark draws a new one")
      << Tool(ToolKind::Rectangle) << Steps{press(30, 25), move(45, 35), release(45, 35)}
      << QList<QRectF>{kFirst, kSecond, QRectF(QPointF(30, 25), QPointF(45, 35))}
      << QList<int>{kStroke, kStroke, kStroke} << -1
      << strokeOf(QRectF(QPointF(30, 25), QPointF(45, 35))) << 3;
  // 10,25 lies on the left edge of kFirst, so the press chooses and the rest of the drag moves the
  // mark by 10,10.
  QTest::newRow("with a tool a press on a mark's stroke chooses it")
      << Tool(ToolKind::Rectangle) << Steps{press(10, 25), move(20, 35), release(20, 35)}
      << QList<QRectF>{moved, kSecond} << sizes << 0 << (frameOf(kFirst) | frameOf(moved)) << 3;
  // Each arrow key is a step of its own, unlike the moves of one drag: two drawings and two arrows
  // make 4.
  QTest::newRow("arrows move the chosen mark a step each")
      << none << Steps{press(30, 25), release(30, 25), arrow(1, 0), arrow(0, 1)}
      << QList<QRectF>{kFirst.translated(1, 1), kSecond} << sizes << 0
      << (frameOf(kFirst) | frameOf(kFirst.translated(1, 1))) << 4;
  QTest::newRow("delete removes the chosen mark")
      << none << Steps{press(30, 25), release(30, 25), key(Step::Delete)} << QList<QRectF>{kSecond}
      << QList<int>{kStroke} << -1 << frameOf(kFirst) << 3;
  // The arrow after letting go finds no chosen mark, so it moves nothing and makes no step.
  QTest::newRow("letting go changes no mark")
      << none << Steps{press(30, 25), release(30, 25), key(Step::LetGo), arrow(1, 0)}
      << QList<QRectF>{kFirst, kSecond} << sizes << -1 << frameOf(kFirst) << 2;
  // Undo repaints what all marks cover, which brings in kSecond though it never changed.
  QTest::newRow("undo takes back a move and lets go")
      << none << Steps{press(30, 25), move(40, 35), release(40, 35), key(Step::Undo)}
      << QList<QRectF>{kFirst, kSecond} << sizes << -1
      << (frameOf(kFirst) | frameOf(moved) | strokeOf(kSecond)) << 2;
  QTest::newRow("redo makes the move again")
      << none
      << Steps{press(30, 25), move(40, 35), release(40, 35), key(Step::Undo), key(Step::Redo)}
      << QList<QRectF>{moved, kSecond} << sizes << -1
      << (frameOf(kFirst) | frameOf(moved) | strokeOf(kSecond)) << 3;
  QTest::newRow("undo of a deletion brings the mark back")
      << none << Steps{press(30, 25), release(30, 25), key(Step::Delete), key(Step::Undo)}
      << QList<QRectF>{kFirst, kSecond} << sizes << -1 << (frameOf(kFirst) | strokeOf(kSecond))
      << 2;
  QTest::newRow("a new size of the chosen mark is one step")
      << none << Steps{press(30, 25), release(30, 25), size(8)} << QList<QRectF>{kFirst, kSecond}
      << QList<int>{8, kStroke} << 0 << (frameOf(kFirst) | frameOf(kFirst, 8)) << 3;
  QTest::newRow("undo of a new size brings the old one back")
      << none << Steps{press(30, 25), release(30, 25), size(8), key(Step::Undo)}
      << QList<QRectF>{kFirst, kSecond} << sizes << -1 << (frameOf(kFirst, 8) | strokeOf(kSecond))
      << 2;
  QTest::newRow("the same size again is no step")
      << none << Steps{press(30, 25), release(30, 25), size(kStroke)}
      << QList<QRectF>{kFirst, kSecond} << sizes << 0 << frameOf(kFirst) << 2;
  // The size arrives between press and release and is refused: the mark keeps kStroke and no step
  // is made.
  QTest::newRow("no new size while the chosen mark is dragged")
      << none << Steps{press(30, 25), size(8), release(30, 25)} << QList<QRectF>{kFirst, kSecond}
      << sizes << 0 << frameOf(kFirst) << 2;
  const QList<QRectF> withAdded{kFirst, kSecond, kAddedA, kAddedB};
  const QList<int> fourSizes{kStroke, kStroke, kStroke, kStroke};
  const QRect addedArea = frameOf(kAddedA) | frameOf(kAddedB);
  QTest::newRow("marks added together are one step")
      << none << Steps{key(Step::AddTwo)} << withAdded << fourSizes << -1 << addedArea << 3;
  QTest::newRow("adding marks keeps the chosen one chosen")
      << none << Steps{press(30, 25), release(30, 25), key(Step::AddTwo)} << withAdded << fourSizes
      << 0 << (frameOf(kFirst) | addedArea) << 3;
  // The move and the addition are separate steps, so 4 in all. The drag goes on after the
  // addition, and the chosen mark keeps index 0 because the new marks go to the end.
  QTest::newRow("marks added while the chosen one is dragged")
      << none
      << Steps{press(30, 25), move(35, 30), key(Step::AddTwo), move(40, 35), release(40, 35)}
      << QList<QRectF>{moved, kSecond, kAddedA, kAddedB} << fourSizes << 0
      << (frameOf(kFirst) | frameOf(moved) | addedArea) << 4;
  QTest::newRow("one undo takes the added marks away together")
      << none << Steps{key(Step::AddTwo), key(Step::Undo)} << QList<QRectF>{kFirst, kSecond}
      << sizes << -1 << (addedArea | strokeOf(kFirst) | strokeOf(kSecond)) << 2;
  QTest::newRow("one redo brings the added marks back together")
      << none << Steps{key(Step::AddTwo), key(Step::Undo), key(Step::Redo)} << withAdded
      << fourSizes << -1 << (addedArea | strokeOf(kFirst) | strokeOf(kSecond)) << 3;
  // 230,30 is inside kAddedA, mark 2. The pair was added in one step, but deleting takes one mark
  // and is a further step, so 4.
  QTest::newRow("an added mark is chosen and deleted alone")
      << none << Steps{key(Step::AddTwo), press(230, 30), release(230, 30), key(Step::Delete)}
      << QList<QRectF>{kFirst, kSecond, kAddedB} << QList<int>{kStroke, kStroke, kStroke} << -1
      << addedArea << 4;
  // steps() recognises this row by its single step and then expects the tool's size to be 8.
  // Another row with a tool and only one step would be held to the same size.
  QTest::newRow("a new size without a chosen mark is the tool's, no step")
      << Tool(ToolKind::Rectangle) << Steps{size(8)} << QList<QRectF>{kFirst, kSecond} << sizes
      << -1 << QRect() << 2;
}

void MarkEditorTest::steps() {
  QFETCH(Tool, tool);
  QFETCH(Steps, steps);
  QFETCH(QList<QRectF>, spans);
  QFETCH(QList<int>, sizes);
  QFETCH(int, chosen);
  QFETCH(QRect, repaint);
  QFETCH(int, undos);

  QImage picture(400, 400, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  EditorModes modes;
  // A press and release outside any selection come before the first tool is chosen. The QVERIFY on
  // chooseTool() stops the row if the modes cannot take a tool afterwards.
  modes.press(Qt::LeftButton, shotengine::Selection::Outside);
  modes.release(false);
  MarkEditor marks(kFrameMargin, MosaicJitter(1));
  QVERIFY(modes.chooseTool(ToolKind::Rectangle));
  drawRectangle(modes, marks, picture, kFirst);
  drawRectangle(modes, marks, picture, kSecond);
  // Choosing the tool already in use puts it away, so a row starts without a tool unless it names
  // one.
  QVERIFY(modes.chooseTool(ToolKind::Rectangle));
  if (tool) {
    QVERIFY(modes.chooseTool(*tool));
  }

  // Starts null, and uniting with a null rectangle gives the other one, so only areas really asked
  // for are gathered.
  QRect changed;
  for (const Step& step : steps) {
    changed |= run(modes, marks, picture, step);
  }

  // Each row must finish its gesture; a press without its release would leave another mode here.
  QCOMPARE(modes.mode(), EditorModes::Selected);
  QList<QRectF> spansAfter;
  QList<int> sizesAfter;
  for (int i = 0; i < marks.marks().count(); ++i) {
    spansAfter << spanOf(marks.marks().at(i));
    sizesAfter << marks.marks().at(i).style().size;
  }
  QCOMPARE(spansAfter, spans);
  QCOMPARE(sizesAfter, sizes);
  QCOMPARE(marks.chosen().value_or(-1), chosen);
  QCOMPARE(changed, repaint);
  if (tool) {
    // A new size without a chosen mark is the tool's.
    QCOMPARE(marks.toolStyle(*tool).size, steps.size() == 1 ? 8 : kStroke);
  }
  // Undoing takes the marks apart, so this comes after every other check. The count includes the
  // two setup drawings, and the empty stack at the end shows that the steps lead all the way back.
  int undone = 0;
  while (marks.undo()) {
    ++undone;
  }
  QCOMPARE(undone, undos);
  QCOMPARE(marks.marks().count(), 0);
}

// A press on a finished mark of the tool's kind: a stroke tool paints over it (a block of text
// takes several overlapping strokes), a shape tool chooses it, as the hand without a tool does.
void MarkEditorTest::aPressWithAToolPaintsOrChooses_data() {
  QTest::addColumn<ToolKind>("under");
  QTest::addColumn<Tool>("tool");
  QTest::addColumn<bool>("area");
  // True when the press takes the existing mark, leaving one mark that is chosen; false when it
  // draws a second one and nothing is chosen.
  QTest::addColumn<bool>("chooses");
  QTest::newRow("brush over brush") << ToolKind::Brush << Tool(ToolKind::Brush) << false << false;
  QTest::newRow("mosaic over mosaic")
      << ToolKind::Mosaic << Tool(ToolKind::Mosaic) << false << false;
  QTest::newRow("area mosaic over mosaic")
      << ToolKind::Mosaic << Tool(ToolKind::Mosaic) << true << false;
  QTest::newRow("highlighter over highlighter")
      << ToolKind::Highlighter << Tool(ToolKind::Highlighter) << false << false;
  QTest::newRow("brush over a rectangle")
      << ToolKind::Rectangle << Tool(ToolKind::Brush) << false << false;
  QTest::newRow("rectangle on a rectangle")
      << ToolKind::Rectangle << Tool(ToolKind::Rectangle) << false << true;
  QTest::newRow("line on a line") << ToolKind::Line << Tool(ToolKind::Line) << false << true;
  QTest::newRow("arrow on an arrow") << ToolKind::Arrow << Tool(ToolKind::Arrow) << false << true;
  // A shape tool over a mark of another kind: it draws, where the line and arrow rows above choose
  // a mark of their own kind.
  QTest::newRow("oval on a brush stroke")
      << ToolKind::Brush << Tool(ToolKind::Oval) << false << false;
  // Tool() is an empty optional, so the test leaves the tool put away and `area` is not used.
  QTest::newRow("no tool on a brush stroke") << ToolKind::Brush << Tool() << false << true;
  QTest::newRow("no tool on a mosaic") << ToolKind::Mosaic << Tool() << false << true;
}

void MarkEditorTest::aPressWithAToolPaintsOrChooses() {
  QFETCH(ToolKind, under);
  QFETCH(Tool, tool);
  QFETCH(bool, area);
  QFETCH(bool, chooses);

  QImage picture(400, 400, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  EditorModes modes;
  modes.press(Qt::LeftButton, shotengine::Selection::Outside);
  modes.release(false);
  MarkEditor marks(kFrameMargin, MosaicJitter(1));
  // The first mark runs along y = 100 from x = 40 to 200 (a rectangle's top edge).
  QVERIFY(modes.chooseTool(under));
  run(modes, marks, picture, press(40, 100));
  // A rectangle is dragged down to y = 160 to give it height, while its top edge stays at y = 100.
  // Strokes and lines run flat along y = 100, so the later press at 100,100 meets every kind.
  run(modes, marks, picture, move(120, under == ToolKind::Rectangle ? 160 : 100));
  run(modes, marks, picture, release(200, under == ToolKind::Rectangle ? 160 : 100));
  QCOMPARE(marks.marks().count(), 1);
  // The second choice of the same tool puts it away again, as in steps(), so that the row's own
  // tool, or none, is what the next press meets.
  QVERIFY(modes.chooseTool(under));
  if (tool) {
    QVERIFY(modes.chooseTool(*tool));
    // Set after the tool is chosen and while no mark is, so the flag goes to the tool's style and
    // not to the first mark. The check on the second mark's style relies on this.
    marks.setStyle(modes, [&](shotengine::ToolStyle& style) { style.area = area; });
  }

  // A drag that starts on the first mark's line.
  for (const Step& step : Steps{press(100, 100), move(130, 130), release(160, 160)}) {
    run(modes, marks, picture, step);
  }
  QCOMPARE(modes.mode(), EditorModes::Selected);
  QCOMPARE(marks.chosen().has_value(), chooses);
  // A chosen mark is only moved by the drag, so one remains; painting adds a second.
  QCOMPARE(marks.marks().count(), chooses ? 1 : 2);
  if (!chooses) {
    QCOMPARE(marks.marks().at(1).style().area, area);
  }
}

// Starts only a QCoreApplication, so a test here must not create a widget or window.
QTEST_GUILESS_MAIN(MarkEditorTest)
#include "markeditor_test.moc"
