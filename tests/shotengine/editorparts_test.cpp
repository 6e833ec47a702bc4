// The capture editor's parts beside its class, without its windows: the two viewports (the frozen
// desktop, a long capture's picture with its scroll bar), the save dialog's flow, the pointer's
// shape over what lies under it, the place of a feature's panel beside the selection, the
// region's picture with its marks and the features an editor was given.
#include <QFileDialog>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

#include "core/desktoplayout.h"
#include "editor/doneresult.h"
#include "editor/editorfeature.h"
#include "editor/editorfeatures.h"
#include "editor/editorplacement.h"
#include "editor/editorviewport.h"
#include "editor/markeditor.h"
#include "editor/markpicture.h"
#include "editor/pointershape.h"
#include "editor/saveflow.h"

using shotengine::DesktopLayout;
using shotengine::DesktopViewport;
using shotengine::DoneResult;
using shotengine::EditorFeature;
using shotengine::EditorFeatures;
using shotengine::EditorToolbar;
using shotengine::MarkEditor;
using shotengine::MosaicJitter;
using shotengine::PointerPlace;
using shotengine::SaveFlow;
using shotengine::Selection;
using shotengine::TallViewport;
using shotengine::ToolKind;
namespace placement = shotengine::placement;

Q_DECLARE_METATYPE(PointerPlace)
Q_DECLARE_METATYPE(QList<EditorToolbar::Command>)
Q_DECLARE_METATYPE(Qt::CursorShape)
Q_DECLARE_METATYPE(Selection::Part)

namespace {

// One screen of 1000 x 800 device pixels at `ratio`, at the virtual desktop's origin.
DesktopLayout oneScreen(qreal ratio) {
  const QRect device(0, 0, 1000, 800);
  const QRect logical(QPoint(0, 0), device.size() / ratio);
  return DesktopLayout({{device, logical, ratio}});
}

PointerPlace place(Selection::Part part, std::optional<ToolKind> tool = std::nullopt) {
  PointerPlace place;
  place.part = part;
  place.tool = tool;
  place.noRegion = false;
  return place;
}

// Scrolls a tall viewport and counts what the editor was asked to do around each scroll.
struct ScrollCount {
  int before = 0;
  int after = 0;
  TallViewport::Scrolling callbacks() {
    return {[this] { ++before; }, [this] { ++after; }};
  }
};

// A feature that records what the editor asks of it.
class FakeFeature : public EditorFeature {
 public:
  explicit FakeFeature(EditorToolbar::Command command) : command_(command) {}
  EditorToolbar::Command command() const override { return command_; }
  void carryOut() override { ++carriedOut; }
  bool panelOpen() const override { return panel; }
  void closePanel() override { panel = false; }
  void addTo(DoneResult& done) const override {
    if (command_ == EditorToolbar::ToText) {
      done.text = QStringLiteral("read");
    } else if (command_ == EditorToolbar::Pin) {
      done.pinned = true;
    } else if (command_ == EditorToolbar::Redact) {
      done.redacted.insert(QStringLiteral("email"), 1);
    }
  }

  int carriedOut = 0;
  bool panel = false;

 private:
  EditorToolbar::Command command_;
};

}  // namespace

class EditorPartsTest : public QObject {
  Q_OBJECT

 private slots:
  void desktopViewport() {
    // A picture whose top-left lies left of and above the virtual desktop's origin.
    const DesktopViewport viewport(QRect(0, 0, 3000, 1200), QPoint(-1000, -200));
    QCOMPARE(viewport.pictureView().shift, QPoint());
    QCOMPARE(viewport.pictureView().shown, QRect(0, 0, 3000, 1200));
    QCOMPARE(viewport.onDesktop(QRect(1200, 300, 40, 30)), QRect(200, 100, 40, 30));
    QVERIFY(!viewport.scrolls());
    QVERIFY(viewport.withheld().isEmpty());
    DoneResult done;
    viewport.addTo(done);
    QVERIFY(!done.longPicture);

    Selection selection(QRect(0, 0, 3000, 1200));
    selection.setRect(QRect(100, 100, 200, 100));
    // Corners lie between pixels: a point is the nearest corner, with the handles' reach.
    QCOMPARE(viewport.partAt(selection, QPointF(103.4, 97.6), 4), Selection::TopLeft);
    QCOMPARE(viewport.partAt(selection, QPointF(200, 150), 4), Selection::Inside);
    QCOMPARE(viewport.partAt(selection, QPointF(600, 150), 4), Selection::Outside);
  }

  void tallViewportShowsAndScrolls_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 2") << 2.0;
  }

  void tallViewportShowsAndScrolls() {
    QFETCH(qreal, ratio);
    const DesktopLayout layout = oneScreen(ratio);
    QWidget window;
    window.setGeometry(layout.screen(0).geometry);
    ScrollCount count;
    TallViewport viewport(QSize(600, 12000), QRect(100, 50, 600, 400), QRect(100, 50, 600, 400),
                          layout, 0, &window, count.callbacks());
    QVERIFY(viewport.scrolls());
    QCOMPARE(viewport.withheld(),
             QList<EditorToolbar::Command>({EditorToolbar::Pin, EditorToolbar::ToText,
                                            EditorToolbar::Redact, EditorToolbar::LongCapture}));
    DoneResult done;
    viewport.addTo(done);
    QVERIFY(done.longPicture);
    // Wherever the picture is scrolled, the region is where it was captured.
    QCOMPARE(viewport.onDesktop(QRect(0, 0, 600, 12000)), QRect(100, 50, 600, 400));

    QCOMPARE(viewport.pictureView().shown.top(), 0);
    const QPoint shift = viewport.pictureView().shift;
    auto* bar = window.findChild<QScrollBar*>(QStringLiteral("tallScrollBar"));
    QVERIFY(bar);
    QVERIFY(!bar->isHidden());
    // Beside the viewport on the screen: right of the region's columns, in logical pixels.
    QVERIFY(bar->geometry().left() * ratio >= 700);

    // A wheel notch towards the user scrolls down; the bar follows, the editor is told once.
    viewport.scrollByWheel(-120);
    const int step = qRound(120 * ratio);
    QCOMPARE(viewport.pictureView().shown.top(), step);
    QCOMPARE(viewport.pictureView().shift, shift + QPoint(0, step));
    QCOMPARE(bar->value(), step);
    QCOMPARE(count.after, 1);
    // The bar moved by hand scrolls the view.
    bar->setValue(1000);
    QCOMPARE(viewport.pictureView().shown.top(), 1000);
    QCOMPARE(count.after, 2);
    // Home goes back to the top; Home again moves nothing, though the text is kept first.
    viewport.scrollByKey(Qt::Key_Home);
    QCOMPARE(viewport.pictureView().shown.top(), 0);
    const int before = count.before;
    viewport.scrollByKey(Qt::Key_Home);
    QCOMPARE(count.before, before + 1);
    QCOMPARE(count.after, 3);
    // A key that does not scroll asks nothing.
    viewport.scrollByKey(Qt::Key_A);
    QCOMPARE(count.before, before + 1);

    // Only what shows is inside; the region has no handles.
    Selection selection(QRect(0, 0, 600, 12000));
    selection.setRect(QRect(0, 0, 600, 12000));
    QCOMPARE(viewport.partAt(selection, QPointF(0.5, 0.5), 4), Selection::Inside);
    const int shownRows = viewport.pictureView().shown.height();
    QCOMPARE(viewport.partAt(selection, QPointF(300, shownRows + 0.5), 4), Selection::Outside);
  }

  void aPictureThatFitsHasNoScrollBar() {
    const DesktopLayout layout = oneScreen(1);
    QWidget window;
    ScrollCount count;
    TallViewport viewport(QSize(600, 300), QRect(100, 50, 600, 300), QRect(100, 50, 600, 300),
                          layout, 0, &window, count.callbacks());
    auto* bar = window.findChild<QScrollBar*>(QStringLiteral("tallScrollBar"));
    QVERIFY(bar);
    QVERIFY(bar->isHidden());
    viewport.scrollByWheel(-120);
    QCOMPARE(viewport.pictureView().shown, QRect(0, 0, 600, 300));
    QCOMPARE(count.after, 0);
  }

  void pointerShapes_data() {
    QTest::addColumn<PointerPlace>("place");
    QTest::addColumn<Qt::CursorShape>("shape");

    PointerPlace box = place(Selection::Inside);
    box.handle = 4;
    box.handles = QVector<QPointF>(8).toList();
    box.onMark = true;
    QTest::newRow("a box's bottom-right handle") << box << Qt::SizeFDiagCursor;
    PointerPlace line = place(Selection::Inside, ToolKind::Arrow);
    line.handle = 0;
    line.handles = {QPointF(0, 0), QPointF(10, 0)};
    line.onMark = true;
    QTest::newRow("the end of a level line") << line << Qt::SizeHorCursor;
    PointerPlace markWithTool = place(Selection::Inside, ToolKind::Rectangle);
    markWithTool.onMark = true;
    QTest::newRow("a mark its tool would choose") << markWithTool << Qt::SizeAllCursor;
    PointerPlace markWithoutTool = place(Selection::Inside);
    markWithoutTool.onMark = true;
    markWithoutTool.regionFixed = true;
    QTest::newRow("a mark without a tool on a marked region") << markWithoutTool << Qt::ArrowCursor;
    QTest::newRow("the text tool inside")
        << place(Selection::Inside, ToolKind::Text) << Qt::IBeamCursor;
    QTest::newRow("a drawing tool inside")
        << place(Selection::Inside, ToolKind::Brush) << Qt::CrossCursor;
    QTest::newRow("a tool outside")
        << place(Selection::Outside, ToolKind::Brush) << Qt::ArrowCursor;
    QTest::newRow("inside a region that can move") << place(Selection::Inside) << Qt::SizeAllCursor;
    QTest::newRow("the region's top handle") << place(Selection::Top) << Qt::SizeVerCursor;
    PointerPlace fixed = place(Selection::Top);
    fixed.regionFixed = true;
    QTest::newRow("the handle of a fixed region") << fixed << Qt::ArrowCursor;
    QTest::newRow("outside a region") << place(Selection::Outside) << Qt::ArrowCursor;
    PointerPlace none = place(Selection::Outside);
    none.noRegion = true;
    QTest::newRow("no region yet") << none << Qt::CrossCursor;
  }

  void pointerShapes() {
    QFETCH(PointerPlace, place);
    QFETCH(Qt::CursorShape, shape);
    QCOMPARE(shotengine::pointerShape(place), shape);
  }

  void textPanelPlaces_data() {
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("placed");
    // The window is 1000 x 800; the gap 8.
    QTest::newRow("right of the selection")
        << QRect(100, 100, 300, 200) << QSize(320, 160) << QRect(407, 100, 320, 160);
    QTest::newRow("left when the right has no room")
        << QRect(600, 100, 300, 200) << QSize(320, 160) << QRect(272, 100, 320, 160);
    QTest::newRow("over the right edge when neither side has room")
        << QRect(200, 100, 600, 200) << QSize(320, 160) << QRect(679, 100, 320, 160);
    QTest::newRow("raised to stay on the screen")
        << QRect(100, 700, 300, 90) << QSize(320, 160) << QRect(407, 640, 320, 160);
    QTest::newRow("at the top above the screen")
        << QRect(100, -50, 300, 200) << QSize(320, 160) << QRect(407, 0, 320, 160);
  }

  void textPanelPlaces() {
    QFETCH(QRect, selection);
    QFETCH(QSize, size);
    QFETCH(QRect, placed);
    QCOMPARE(placement::textPanel(selection, QRect(0, 0, 1000, 800), size, 8), placed);
  }

  void theRegionsPicture() {
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage before = picture.copy();
    const QRect region(50, 40, 200, 150);
    MarkEditor marks(6, MosaicJitter::random());
    QVERIFY(shotengine::renderRegion(picture, QRect(), marks).isNull());

    // Without marks: the picture's own pixels, not a copy of them.
    const QImage plain = shotengine::renderRegion(picture, region, marks);
    QCOMPARE(plain.size(), region.size());
    QCOMPARE(plain.constBits(), picture.constScanLine(region.top()) + region.left() * 4);

    // A rectangle from inside the region to past its right edge.
    marks.startDrawing(ToolKind::Rectangle, picture, QPointF(100, 80));
    marks.draw(QPointF(320, 160), Qt::NoModifier);
    marks.release(QPointF(320, 160), true);
    QCOMPARE(marks.marks().count(), 1);
    const QImage marked = shotengine::renderRegion(picture, region, marks);
    QCOMPARE(marked.size(), region.size());
    QVERIFY(marked.pixel(QPoint(100, 80) - region.topLeft()) != qRgb(255, 255, 255));
    QCOMPARE(marked.pixel(QPoint(150, 120) - region.topLeft()), qRgb(255, 255, 255));
    // The frozen picture stays as it was, also past the region where the mark reaches.
    QCOMPARE(picture, before);
  }

  void featuresByTheirCommands_data() {
    QTest::addColumn<QList<EditorToolbar::Command>>("given");
    QTest::addColumn<QList<EditorToolbar::Command>>("missing");
    using C = EditorToolbar;
    QTest::newRow("none") << QList<EditorToolbar::Command>()
                          << QList<EditorToolbar::Command>{C::Pin, C::ToText, C::Redact,
                                                           C::LongCapture};
    QTest::newRow("pinning") << QList<EditorToolbar::Command>{C::Pin}
                             << QList<EditorToolbar::Command>{C::ToText, C::Redact, C::LongCapture};
    QTest::newRow("text and long, given the other way round")
        << QList<EditorToolbar::Command>{C::LongCapture, C::ToText}
        << QList<EditorToolbar::Command>{C::Pin, C::Redact};
    QTest::newRow("redaction alone")
        << QList<EditorToolbar::Command>{C::Redact}
        << QList<EditorToolbar::Command>{C::Pin, C::ToText, C::LongCapture};
    QTest::newRow("all") << QList<EditorToolbar::Command>{C::ToText, C::Pin, C::Redact,
                                                          C::LongCapture}
                         << QList<EditorToolbar::Command>();
  }

  void featuresByTheirCommands() {
    QFETCH(QList<EditorToolbar::Command>, given);
    QFETCH(QList<EditorToolbar::Command>, missing);
    std::vector<std::unique_ptr<FakeFeature>> fakes;
    EditorFeatures features;
    for (const EditorToolbar::Command command : given) {
      fakes.push_back(std::make_unique<FakeFeature>(command));
      features.add(fakes.back().get());
    }
    QCOMPARE(features.missing(), missing);
    for (const auto& fake : fakes) {
      QCOMPARE(features.of(fake->command()), fake.get());
    }
    for (const EditorToolbar::Command command : missing) {
      QVERIFY(!features.of(command));
    }
    QVERIFY(!features.of(EditorToolbar::Save));

    // Each adds what it knows to a Done; none of them says it was copied or long.
    DoneResult done;
    features.addTo(done);
    QCOMPARE(done.pinned, given.contains(EditorToolbar::Pin));
    QCOMPARE(done.text.isEmpty(), !given.contains(EditorToolbar::ToText));
    QCOMPARE(done.redacted.isEmpty(), !given.contains(EditorToolbar::Redact));
    QVERIFY(!done.copied && !done.longPicture);

    // One open panel is enough for Esc; closing closes them all.
    QVERIFY(!features.panelOpen());
    for (const auto& fake : fakes) {
      fake->panel = true;
    }
    QCOMPARE(features.panelOpen(), !fakes.empty());
    features.closePanels();
    QVERIFY(!features.panelOpen());
  }

  void featureTracks() {
    QCOMPARE(EditorFeatures::track(EditorToolbar::Pin), "screenshot_pin");
    QCOMPARE(EditorFeatures::track(EditorToolbar::ToText), "screenshot_to_text");
    QCOMPARE(EditorFeatures::track(EditorToolbar::Redact), "screenshot_redact");
    // The long capture reports itself once the windows stepped aside.
    QCOMPARE(EditorFeatures::track(EditorToolbar::LongCapture), static_cast<const char*>(nullptr));
    QCOMPARE(EditorFeatures::track(EditorToolbar::Done), static_cast<const char*>(nullptr));
  }

  void saveWithAPathAsksNothing() {
    const SaveFlow given(QStringLiteral("/tmp/given.png"));
    QVERIFY(!given.asks());
    QCOMPARE(given.target(), QStringLiteral("/tmp/given.png"));
    const SaveFlow none{QString()};
    QVERIFY(none.asks());
    QVERIFY(none.target().isEmpty());
    QCOMPARE(SaveFlow::proposedName(QDateTime(QDate(2026, 3, 9), QTime(7, 5, 4))),
             QStringLiteral("Screenshot_20260309_070504.png"));
  }

  void theDialogsChoiceIsTheTarget() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("chosen"));
    SaveFlow flow{QString()};
    // Answered from inside the dialog's own loop, once it is the modal window.
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->selectFile(chosen);
      // As the dialog's Save button does.
      QMetaObject::invokeMethod(dialog, "accept");
    });
    QVERIFY(flow.ask(nullptr));
    // ".png" is added when missing.
    QCOMPARE(flow.target(), chosen + QStringLiteral(".png"));
    QVERIFY(!QApplication::activeModalWidget());
  }

  void aDialogClosedFromOutsideChoosesNothing() {
    SaveFlow flow{QString()};
    QTimer::singleShot(0, this, [&] {
      QVERIFY(QApplication::activeModalWidget());
      flow.close();
    });
    QVERIFY(!flow.ask(nullptr));
    QVERIFY(flow.target().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
  }
};

QTEST_MAIN(EditorPartsTest)
#include "editorparts_test.moc"
