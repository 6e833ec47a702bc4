// A long capture on a real X server: a window of our own shows the known tall page in a scroll
// area between a fixed header and footer, real wheel clicks (xdotool) scroll it down to the end
// with a few steps back up, the region is grabbed from the screen after each scroll and
// stitched, and the picture is compared with the page pixel for pixel.
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "imagecompare.h"
#include "longshot/scrollstitcher.h"
#include "processsettings.h"
#include "tallpagewindow.h"
#include "xdo.h"

using shotengine::ScrollStitcher;
using shotengine::StitchResult;
using shotengine::StitchStatus;
using shotest::TallPageWindow;

namespace {

constexpr int kPageWidth = 600;
constexpr int kViewHeight = 360;
// Wheel notches per scroll, down (negative) or up (positive), repeated until the end is passed.
const int kNotches[] = {-1, -3, 1, -4, -5, 2, -2, -4};

// Writes the stitched and the expected picture beside each other for a look at a failure.
QString savedForALook(const QImage& picture, const QImage& expected) {
  const QString directory = QDir::temp().filePath(QStringLiteral("longshot_screen_test"));
  QDir().mkpath(directory);
  picture.save(directory + QStringLiteral("/stitched.png"));
  expected.save(directory + QStringLiteral("/expected.png"));
  return directory;
}

}  // namespace

class LongshotScreenTest : public QObject {
  Q_OBJECT

 public:
  // Windows of this process draw as snapHost's do: raster only, no OpenGL loaded.
  static void initMain() { applyProcessSettings(); }

 private slots:
  void wheelScrollingStitchesThePage() {
    TallPageWindow window(kPageWidth, kViewHeight);
    QVERIFY(window.showAndWait());
    QScrollBar* bar = window.scrollArea()->verticalScrollBar();
    const int notchRows = QApplication::wheelScrollLines() * bar->singleStep();
    const int scale = window.page().scale();
    const QRect view = window.scrollArea()->viewport()->geometry();
    const QPoint inView = (view.center() + window.scrollArea()->pos()) * scale;
    QVERIFY(shotest::xdo::moveTo(inView));

    ScrollStitcher stitcher;
    QCOMPARE(stitcher.addFrame(window.grabRegion()).status, StitchStatus::Started);
    int bottom = kViewHeight * scale;  // of the page rows in the picture
    int steps = 0;
    for (bool pastTheEnd = false; !pastTheEnd; ++steps) {
      const int notches = kNotches[steps % std::size(kNotches)];
      const int before = bar->value();
      const int after = std::clamp(before - notches * notchRows, 0, bar->maximum());
      pastTheEnd = before == bar->maximum() && notches < 0;
      QVERIFY(shotest::xdo::wheel(notches));
      QTRY_COMPARE(bar->value(), after);
      QVERIFY(window.waitUntilShown());

      const StitchResult result = stitcher.addFrame(window.grabRegion());
      const int end = window.scrolledRows() + kViewHeight * scale;
      const StitchStatus expected = after == before ? StitchStatus::Unchanged
                                    : end > bottom  ? StitchStatus::Appended
                                                    : StitchStatus::AlreadyCaptured;
      QVERIFY2(result.status == expected,
               qPrintable(QStringLiteral("step %1 to %2: status %3, expected %4")
                              .arg(steps)
                              .arg(after)
                              .arg(int(result.status))
                              .arg(int(expected))));
      QVERIFY(!result.tolerant);
      bottom = std::max(bottom, end);
    }
    QVERIFY2(steps > 40, "the page is scrolled through in many steps");

    const QImage picture = stitcher.takePicture();
    const QImage expected = window.stitchedTo(window.scrolledRows());
    QCOMPARE(expected.height(), (shotest::TallPage::kHeaderHeight + shotest::TallPage::kHeight +
                                 shotest::TallPage::kFooterHeight) *
                                    scale);
    if (picture != expected) {
      QFAIL(qPrintable(shotest::describeDifference(picture, expected) + QStringLiteral("; in ") +
                       savedForALook(picture, expected)));
    }
  }
};

QTEST_MAIN(LongshotScreenTest)
#include "longshot_screen_test.moc"
