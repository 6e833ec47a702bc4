// The long capture's stitcher as logic: frames cut from a known tall page as a window with a
// fixed header and footer shows it at given scroll positions, stitched, and the picture compared
// with the page pixel for pixel.
#include <QPainter>
#include <QtTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "editor/editorplacement.h"
#include "longshot/longcapturemodes.h"
#include "longshot/rowfeatures.h"
#include "longshot/scrollstitcher.h"
#include "tallpage.h"

using shotengine::DesktopLayout;
using shotengine::LongCaptureModes;
using shotengine::RegionPart;
using shotengine::ScrollStitcher;
using shotengine::StitchResult;
using shotengine::StitchStatus;
using shotest::TallPage;

static_assert(ScrollStitcher::maximumHeightFor(1920) >= 30000,
              "a long capture of a wide region may be at least 30 000 device pixels tall");
static_assert(ScrollStitcher::maximumHeightFor(1000) >= 39000,
              "a terminal's 3 000 lines at 13 px fit a long capture");

namespace {

constexpr int kViewHeight = 300;

// What a frame shows besides the page at its scroll position.
enum class Look {
  Plain,
  Spinner,    // a square inside the page's view that changes colour from frame to frame
  Caret,      // the footer's caret, blinking
  Typing,     // dots that move in the footer, wider than a caret
  Redrawn,    // every row the picture already holds drawn again with small differences
  OtherPage,  // another page in the same window
};

struct Shot {
  int scroll;  // logical rows, clamped to the page's end
  Look look = Look::Plain;
  // False when all the rows the frame has in common with the picture are the same row: nothing
  // tells where it lies.
  bool placeable = true;
};

struct Case {
  QVector<Shot> shots;
  int width = TallPage::kWidth;  // logical
  int pageHeight = TallPage::kHeight;
  int maximumHeight = 0;  // logical; 0 for the stitcher's own
  int viewHeight = kViewHeight;
};

}  // namespace

Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(LongCaptureModes::Command)
Q_DECLARE_METATYPE(LongCaptureModes::Notice)
Q_DECLARE_METATYPE(QVector<StitchStatus>)
Q_DECLARE_METATYPE(StitchStatus)
Q_DECLARE_METATYPE(QList<RegionPart>)
Q_DECLARE_METATYPE(QList<QRect>)

namespace {

// Small changes of every channel, as a page drawn again might differ.
void redraw(QImage& image, int fromRow, int toRow) {
  for (int y = fromRow; y < toRow; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int change = int((uint(x) * 2654435761u ^ uint(y) * 40503u) % 5) - 2;
      const auto shifted = [&](int channel) { return std::clamp(channel + change, 0, 255); };
      line[x] = qRgb(shifted(qRed(line[x])), shifted(qGreen(line[x])), shifted(qBlue(line[x])));
    }
  }
}

// The window at one scale: frames of it, and what the stitcher should make of them.
class Window {
 public:
  Window(int scale, const Case& c)
      : scale_(scale),
        width_(c.width * scale),
        view_(c.viewHeight * scale),
        header_(TallPage::kHeaderHeight * scale),
        footer_(TallPage::kFooterHeight * scale),
        lastScroll_((c.pageHeight - c.viewHeight) * scale),
        page_(scale),
        other_(scale, 1) {}

  int scrolled(const Shot& shot) const { return std::min(shot.scroll * scale_, lastScroll_); }

  // The frame of shot `index`; `pictureTop` and `pictureBottom` are the page rows the picture
  // holds before it.
  QImage frame(const Shot& shot, int index, int pictureTop, int pictureBottom) const {
    const int scroll = scrolled(shot);
    const TallPage& page = shot.look == Look::OtherPage ? other_ : page_;
    QImage image = page.window(width_, scroll, view_, shot.look == Look::Caret);
    if (shot.look == Look::Spinner) {
      const QRect square(width_ / 3, header_ + 10 * scale_, 20 * scale_, 20 * scale_);
      for (int y = square.top(); y <= square.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + square.left(), line + square.right() + 1,
                  qRgb(index * 40 % 256, 200 - index * 10 % 100, 60));
      }
    }
    if (shot.look == Look::Typing) {
      const QRect dots(300 * scale_, header_ + view_ + 14 * scale_, 40 * scale_, 8 * scale_);
      for (int y = dots.top(); y <= dots.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = dots.left(); x <= dots.right(); ++x) {
          line[x] = (x / (8 * scale_) + index) % 3 == 0 ? 0xff8a94a3 : 0xffffffff;
        }
      }
    }
    if (shot.look == Look::Redrawn) {
      const int from = std::max(pictureTop, scroll) - scroll;
      const int to = std::min(pictureBottom, scroll + view_) - scroll;
      redraw(image, header_ + from, header_ + std::max(from, to));
    }
    return image;
  }

  int view() const { return view_; }
  int bars() const { return header_ + footer_; }
  const TallPage& page() const { return page_; }
  QImage headerOf(const QImage& frame) const { return frame.copy(0, 0, width_, header_); }
  QImage footerOf(const QImage& frame) const {
    return frame.copy(0, frame.height() - footer_, width_, footer_);
  }

 private:
  int scale_;
  int width_;
  int view_;
  int header_;
  int footer_;
  int lastScroll_;
  TallPage page_;
  TallPage other_;
};

// What the stitcher should make of the shots so far, followed one shot at a time: the page rows
// [top, bottom) between the header of the topmost frame and the footer of the lowest.
class Expectation {
 public:
  Expectation(const Window& window, int maximumHeight)
      : window_(window), maximumHeight_(maximumHeight) {}

  int top() const { return top_; }
  int bottom() const { return bottom_; }
  const QImage& header() const { return header_; }
  const QImage& footer() const { return footer_; }

  StitchStatus next(const Shot& shot, const QImage& frame) {
    const int scroll = window_.scrolled(shot);
    const int end = scroll + window_.view();
    if (!started_) {
      started_ = true;
      top_ = placed_ = scroll;
      bottom_ = end;
      header_ = window_.headerOf(frame);
      footer_ = window_.footerOf(frame);
      return StitchStatus::Started;
    }
    if (full_) {
      return StitchStatus::MaximumReached;
    }
    if (shot.look == Look::OtherPage || !shot.placeable ||
        std::min(bottom_, end) <= std::max(top_, scroll)) {
      return StitchStatus::NoMatch;
    }
    if (scroll == placed_) {
      return StitchStatus::Unchanged;
    }
    placed_ = scroll;
    if (scroll >= top_ && end <= bottom_) {
      return StitchStatus::AlreadyCaptured;
    }
    const bool below = end > bottom_;
    if (below) {
      bottom_ = end;
      footer_ = window_.footerOf(frame);
    } else {
      top_ = scroll;
      header_ = window_.headerOf(frame);
    }
    const int excess = window_.bars() + bottom_ - top_ - maximumHeight_;
    if (excess <= 0) {
      return StitchStatus::Appended;
    }
    full_ = true;
    if (below) {
      bottom_ -= excess;
    } else {
      top_ += excess;
    }
    return StitchStatus::MaximumReached;
  }

 private:
  const Window& window_;
  int maximumHeight_;
  bool started_ = false;
  bool full_ = false;
  int top_ = 0;
  int bottom_ = 0;
  int placed_ = 0;
  QImage header_;
  QImage footer_;
};

// The first row where the picture differs from `header` + `page` rows [top, bottom) + `footer`,
// with the page rows either shows there; empty when they are equal.
QString pictureDifference(const QImage& picture,
                          const QImage& header,
                          const TallPage& page,
                          int top,
                          int bottom,
                          const QImage& footer) {
  const int width = header.width();
  const int height = header.height() + bottom - top + footer.height();
  if (picture.size() != QSize(width, height)) {
    return QStringLiteral("size %1x%2, expected %3x%4")
        .arg(picture.width())
        .arg(picture.height())
        .arg(width)
        .arg(height);
  }
  const auto differsAt = [&](const QImage& expected, int expectedRow, int row) -> QString {
    if (std::memcmp(picture.constScanLine(row), expected.constScanLine(expectedRow),
                    size_t(width) * 4) == 0) {
      return {};
    }
    return QStringLiteral("row %1 differs: it shows page row %2, expected %3")
        .arg(row)
        .arg(TallPage::rowNumberAt(picture, row))
        .arg(TallPage::rowNumberAt(expected, expectedRow));
  };
  for (int row = 0; row < header.height(); ++row) {
    if (const QString difference = differsAt(header, row, row); !difference.isEmpty()) {
      return difference + QStringLiteral(" (header)");
    }
  }
  // The page in slices, so that a tall page is never made whole.
  const int slice = 1024;
  for (int first = top; first < bottom; first += slice) {
    const QImage rows = page.rows(width, first, std::min(slice, bottom - first));
    for (int row = 0; row < rows.height(); ++row) {
      const QString difference = differsAt(rows, row, header.height() + first - top + row);
      if (!difference.isEmpty()) {
        return difference;
      }
    }
  }
  for (int row = 0; row < footer.height(); ++row) {
    const QString difference = differsAt(footer, row, height - footer.height() + row);
    if (!difference.isEmpty()) {
      return difference + QStringLiteral(" (footer)");
    }
  }
  return {};
}

const char* statusName(StitchStatus status) {
  switch (status) {
    case StitchStatus::Started:
      return "Started";
    case StitchStatus::Appended:
      return "Appended";
    case StitchStatus::Unchanged:
      return "Unchanged";
    case StitchStatus::AlreadyCaptured:
      return "AlreadyCaptured";
    case StitchStatus::NoMatch:
      return "NoMatch";
    case StitchStatus::Ambiguous:
      return "Ambiguous";
    case StitchStatus::MaximumReached:
      return "MaximumReached";
    case StitchStatus::OutOfMemory:
      return "OutOfMemory";
    case StitchStatus::UnusableFrame:
      return "UnusableFrame";
  }
  return "?";
}

// The bytes of address space the process has mapped (VmSize).
rlim_t mappedBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  rlim_t kilobytes = 0;
  while (status >> key) {
    if (key == "VmSize:" && status >> kilobytes) {
      return kilobytes * 1024;
    }
  }
  return 0;
}

QVector<Shot> stepping(int from, int to, int step, Look look = Look::Plain) {
  QVector<Shot> shots;
  for (int scroll = from; scroll <= to; scroll += step) {
    shots.append({scroll, look});
  }
  return shots;
}

// A page of blocks as real pages have them: distinct lines (a heading, a paragraph), runs of a
// flat background, and rows repeated exactly (a table of equal rows, a list of equal messages).
class BlockPage {
 public:
  static constexpr int kWidth = 160;

  BlockPage& distinct(int rows) {
    for (int row = 0; row < rows; ++row) {
      const int seed = ++distinctRows_;
      add([seed](int x) {
        const uint mixed = (uint(seed) * 2654435761u) ^ (uint(x / 5) * 40503u);
        return (mixed >> 7) % 3 == 0 ? qRgb(40, 40, int(seed % 200)) : qRgb(250, 250, 250);
      });
    }
    return *this;
  }
  BlockPage& blank(int rows) {
    for (int row = 0; row < rows; ++row) {
      add([](int) { return qRgb(250, 250, 250); });
    }
    return *this;
  }
  // `count` equal table rows of `height` rows each: a rule, then lines that differ from each
  // other, as text in a cell does.
  BlockPage& repeated(int count, int height) {
    for (int copy = 0; copy < count; ++copy) {
      for (int row = 0; row < height; ++row) {
        add([row](int x) {
          if (row == 0) {
            return qRgb(200, 200, 210);
          }
          return (x * 7 + row * 13) % 23 < 9 ? qRgb(60, 70, row * 9 % 256) : qRgb(250, 250, 250);
        });
      }
    }
    return *this;
  }

  int height() const { return image_.height(); }
  // The rows [from, from + count) of the page.
  QImage rows(int from, int count) const { return image_.copy(0, from, kWidth, count); }

 private:
  template <typename Pixel>
  void add(const Pixel& pixel) {
    QImage grown(kWidth, image_.height() + 1, QImage::Format_RGB32);
    for (int y = 0; y < image_.height(); ++y) {
      std::memcpy(grown.scanLine(y), image_.constScanLine(y), size_t(kWidth) * 4);
    }
    QRgb* line = reinterpret_cast<QRgb*>(grown.scanLine(image_.height()));
    for (int x = 0; x < kWidth; ++x) {
      line[x] = pixel(x);
    }
    image_ = grown;
  }

  QImage image_{kWidth, 0, QImage::Format_RGB32};
  int distinctRows_ = 0;
};

// One frame of a scrolled block page: where its view starts, the wheel steps the engine knew of
// since the frame before (none: not known), and whether the content had stopped moving.
struct Scroll {
  Scroll(int scroll,
         std::optional<int> steps = std::nullopt,
         bool settled = true,
         StitchStatus status = StitchStatus::Appended)
      : scroll(scroll), steps(steps), settled(settled), status(status) {}
  int scroll;
  std::optional<int> steps;
  bool settled;
  StitchStatus status;  // what becomes of it, when not placed
};

struct BlockCase {
  BlockPage page;
  QVector<Scroll> scrolls;
  int view = 200;
  int header = 0;  // a fixed header above the view, in rows
  // A scroll bar beside the view, as wide as this: arrows at its ends and a handle that moves
  // down as the page does, in the rows of the view.
  int scrollBar = 0;
};

// Frames `rowsPerStep` apart, each after one step, starting one step past `from`.
QVector<Scroll> wheeled(int from, int steps, int rowsPerStep, bool told = true) {
  QVector<Scroll> scrolls;
  for (int step = 1; step <= steps; ++step) {
    scrolls.append(Scroll(from + step * rowsPerStep, told ? std::optional<int>(1) : std::nullopt));
  }
  return scrolls;
}

QVector<Scroll> leftOut(QVector<Scroll> scrolls, StitchStatus status) {
  for (Scroll& scroll : scrolls) {
    scroll.status = status;
  }
  return scrolls;
}

}  // namespace

Q_DECLARE_METATYPE(BlockCase)

class LongshotTest : public QObject {
  Q_OBJECT

 private slots:
  void stitchesThePageOnce_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<Case>("scrolling");
    const QList<QPair<const char*, Case>> cases{
        {"steps of one row", {stepping(0, 40, 1)}},
        {"steps of 7 rows, then 100", {stepping(0, 210, 7) + stepping(300, 1000, 100)}},
        // 40 rows in common: the least that always holds enough rows that are not a flat gap.
        {"the whole page in steps of 260", {stepping(0, TallPage::kHeight, 260)}},
        {"past the end", {{{11000}, {11260}, {11520}, {11780}, {12000}, {12400}}}},
        {"back and forth, above the first frame",
         {{{3000}, {3200}, {3100}, {3400}, {2900}, {2700}, {3300}, {3600}, {2500}}}},
        {"repeated frames", {{{0}, {0}, {100}, {100}, {100}, {200}, {200}}}},
        // The first two frames start in a flat gap at the same place, one block apart: its rows
        // stand still by chance, yet the third frame is placed by exactly those rows.
        {"flat rows standing still by chance", {{{204}, {444}, {720}, {980}}}},
        {"a spinner inside the view",
         {{{0},
           {50, Look::Spinner},
           {50, Look::Spinner},
           {120, Look::Spinner},
           {200, Look::Spinner},
           {200},
           {400, Look::Spinner}}}},
        {"a caret blinking in the footer",
         {{{0},
           {100, Look::Caret},
           {200},
           {300, Look::Caret},
           {400, Look::Caret},
           {500},
           {560, Look::Caret}}}},
        {"dots moving in the footer",
         {{{0},
           {100},
           {200, Look::Typing},
           {300},
           {400, Look::Typing},
           {500, Look::Typing},
           {600}}}},
        {"redrawn with small differences",
         {{{0}, {100}, {150, Look::Redrawn}, {250}, {200, Look::Redrawn}, {350}}}},
        {"another page, and a step past the view",
         {{{0},
           {100},
           {200, Look::OtherPage},
           {200},
           {250, Look::OtherPage},
           {600},
           {450},
           {700}}}},
        // The picture ends 20 rows into a gap; the next frame has only those rows in common.
        {"a step that keeps only equal rows in common",
         {{{164}, {444, Look::Plain, false}, {300}, {444}}}},
        // The same with a shorter view, so that the picture holds only those 14 equal rows.
        {"a step that keeps only a short run of equal rows in common",
         {{{258}, {444, Look::Plain, false}, {400}, {444}},
          TallPage::kWidth,
          TallPage::kHeight,
          0,
          200}},
        {"the maximum height", {stepping(0, 2600, 250), TallPage::kWidth, TallPage::kHeight, 2000}},
        {"a narrow region past 30 000 rows, within the memory budget",
         {stepping(0, 31000, 260), 200, 40000}},
    };
    for (int scale : {1, 2}) {
      for (const auto& [name, scrolling] : cases) {
        QTest::addRow("%s, scale %d", name, scale) << scale << scrolling;
      }
    }
  }

  void stitchesThePageOnce() {
    QFETCH(int, scale);
    QFETCH(Case, scrolling);
    const Window window(scale, scrolling);
    const int maximum = scrolling.maximumHeight > 0
                            ? scrolling.maximumHeight * scale
                            : ScrollStitcher::maximumHeightFor(scrolling.width * scale);
    ScrollStitcher stitcher(maximum);
    Expectation expected(window, maximum);
    for (int index = 0; index < scrolling.shots.size(); ++index) {
      const Shot& shot = scrolling.shots[index];
      const QImage frame = window.frame(shot, index, expected.top(), expected.bottom());
      const StitchStatus status = expected.next(shot, frame);
      const int height = stitcher.size().height();
      const StitchResult result = stitcher.addFrame(frame);
      const QByteArray where = QByteArray("frame ") + QByteArray::number(index) + " at " +
                               QByteArray::number(shot.scroll) + ": " + statusName(result.status) +
                               ", expected " + statusName(status);
      QVERIFY2(result.status == status, where.constData());
      const bool placed = status == StitchStatus::Appended ||
                          status == StitchStatus::AlreadyCaptured ||
                          (status == StitchStatus::MaximumReached && result.rowsAdded > 0);
      QVERIFY2(result.tolerant == (placed && shot.look == Look::Redrawn), where.constData());
      QCOMPARE(stitcher.size().height(), window.bars() + expected.bottom() - expected.top());
      QCOMPARE(result.rowsAdded, stitcher.size().height() - height);
    }
    const QImage picture = stitcher.takePicture();
    QVERIFY(stitcher.isEmpty());
    const QString difference =
        pictureDifference(picture, expected.header(), window.page(), expected.top(),
                          expected.bottom(), expected.footer());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Pages as users scroll them: repeated rows, blank runs taller than the view, a heading after
  // a blank gap, a step whose distance changes, frames grabbed while the page glides. Each frame
  // is placed, or left out with the status given; the picture is the page's rows from the
  // topmost placed frame to the lowest, every one once, in order.
  void placesRepeatedAndBlankContent_data() {
    QTest::addColumn<BlockCase>("scrolling");
    const auto table = [] { return BlockPage().distinct(300).repeated(60, 24).distinct(120); };
    const auto gap = [] {
      return BlockPage().distinct(150).blank(420).distinct(27).blank(203).distinct(300);
    };
    const auto heading = [] {
      return BlockPage().distinct(150).blank(150).distinct(27).blank(200).distinct(400);
    };
    using S = StitchStatus;
    QTest::newRow("a table of equal rows, the steps told")
        << BlockCase{table(), QVector<Scroll>{{0, 0}} + wheeled(0, 13, 120)};
    QTest::newRow("a table of equal rows, three steps a frame")
        << BlockCase{table(), QVector<Scroll>{{0, 0}} + wheeled(0, 2, 48) +
                                  QVector<Scroll>{{240, 3}, {384, 3}, {528, 3}, {672, 3}}};
    QTest::newRow("a table of equal rows, with a fixed header")
        << BlockCase{table(), QVector<Scroll>{{0, 0}} + wheeled(0, 12, 96), 200, 30};
    QTest::newRow("a table of equal rows, the steps not known: left out, not guessed") << BlockCase{
        table(), QVector<Scroll>{{0}, {100}, {200}} +
                     leftOut(wheeled(200, 3, 100, false), S::Ambiguous) + QVector<Scroll>{{250}}};
    QTest::newRow("a step whose distance changes inside the table: left out, not guessed")
        << BlockCase{table(), QVector<Scroll>{{0, 0}} + wheeled(0, 3, 120) +
                                  leftOut(wheeled(360, 2, 100), S::Ambiguous) +
                                  QVector<Scroll>{{360, -2}} +
                                  leftOut(wheeled(360, 1, 100), S::Ambiguous)};
    QTest::newRow("a step whose distance changes before the table: learnt again") << BlockCase{
        BlockPage().distinct(600).repeated(40, 24),
        QVector<Scroll>{{0, 0}} + wheeled(0, 2, 120) + wheeled(240, 3, 100) + wheeled(540, 5, 100)};
    QTest::newRow("a blank run taller than the view, the steps told")
        << BlockCase{gap(), QVector<Scroll>{{0, 0}} + wheeled(0, 20, 40)};
    QTest::newRow("a blank run taller than the view, the steps not known: left out") << BlockCase{
        gap(), QVector<Scroll>{{0}, {60}, {120}} + leftOut(wheeled(120, 5, 70, false), S::NoMatch) +
                   QVector<Scroll>{{100}}};
    for (int step : {40, 70, 100, 130}) {
      QTest::addRow("a heading after a blank gap, steps of %d", step) << BlockCase{
          heading(), QVector<Scroll>{{0}} + wheeled(0, (927 - 300) / step, step, false), 300};
    }
    QTest::newRow("a scroll bar beside the view, its arrows and handle in its rows") << BlockCase{
        BlockPage().distinct(2000), QVector<Scroll>{{0}} + wheeled(0, 29, 60, false), 200, 0, 14};
    QTest::newRow("a scroll bar beside a fixed header and a table, the steps told")
        << BlockCase{table(), QVector<Scroll>{{0, 0}} + wheeled(0, 13, 96), 300, 30, 14};
    QTest::newRow("gliding: frames while the page moves")
        << BlockCase{heading(),
                     QVector<Scroll>{{0, 0},
                                     {30, 1, false},
                                     {75, 0, false},
                                     {120, 1, false},
                                     {170, 0, false},
                                     {215, 1, false},
                                     {260, 0, true},
                                     {300, 0}},
                     260};
    QTest::newRow("gliding through a table: frames that fit several places wait") << BlockCase{
        table(),
        QVector<Scroll>{{0, 0}} + wheeled(0, 2, 120) +
            QVector<Scroll>{
                {330, 1, false, S::Ambiguous}, {345, 0, false, S::Ambiguous}, {360, 0}, {480, 1}}};
  }

  void placesRepeatedAndBlankContent() {
    QFETCH(BlockCase, scrolling);
    const BlockPage& page = scrolling.page;
    const int view = scrolling.view;
    const int header = scrolling.header;
    const QImage bar = BlockPage().distinct(header + 1).rows(1, header);
    const int scrollBar = scrolling.scrollBar;
    const auto frameAt = [&](int scroll) {
      QImage frame(BlockPage::kWidth + scrollBar, header + view, QImage::Format_RGB32);
      QPainter painter(&frame);
      painter.drawImage(0, 0, bar);
      painter.drawImage(0, header, page.rows(scroll, view));
      if (scrollBar > 0) {
        const QRect track(BlockPage::kWidth, header, scrollBar, view);
        painter.fillRect(track, QColor(230, 230, 230));
        painter.fillRect(QRect(track.topLeft(), QSize(scrollBar, 10)), QColor(120, 120, 140));
        painter.fillRect(QRect(track.bottomLeft() - QPoint(0, 9), QSize(scrollBar, 10)),
                         QColor(120, 120, 140));
        const int handle = 10 + scroll * (view - 45) / page.height();
        painter.fillRect(QRect(track.left() + 2, header + handle, scrollBar - 4, 25),
                         QColor(90, 90, 90));
      }
      return frame;
    };
    ScrollStitcher stitcher;
    int top = scrolling.scrolls.front().scroll;
    int bottom = top;
    for (int index = 0; index < scrolling.scrolls.size(); ++index) {
      const Scroll& scroll = scrolling.scrolls[index];
      QVERIFY(scroll.scroll + view <= page.height());
      const StitchResult result =
          stitcher.addFrame(frameAt(scroll.scroll), {scroll.steps, scroll.settled});
      const bool placed = scroll.status == StitchStatus::Appended;
      if (placed) {
        top = std::min(top, scroll.scroll);
        bottom = std::max(bottom, scroll.scroll + view);
      }
      const QByteArray where = QByteArray("frame ") + QByteArray::number(index) + " at " +
                               QByteArray::number(scroll.scroll) + ": " + statusName(result.status);
      QVERIFY2(placed ? result.status != StitchStatus::NoMatch &&
                            result.status != StitchStatus::Ambiguous
                      : result.status == scroll.status,
               where.constData());
      QVERIFY2(stitcher.size().height() == header + bottom - top, where.constData());
    }
    const QImage picture = stitcher.takePicture();
    QCOMPARE(picture.size(), QSize(BlockPage::kWidth + scrollBar, header + bottom - top));
    QCOMPARE(picture.copy(0, 0, BlockPage::kWidth, header), bar);
    for (int row = 0; row < bottom - top; ++row) {
      QVERIFY2(std::memcmp(picture.constScanLine(header + row),
                           page.rows(top + row, 1).constScanLine(0), BlockPage::kWidth * 4) == 0,
               qPrintable(QStringLiteral("picture row %1 is not page row %2")
                              .arg(header + row)
                              .arg(top + row)));
    }
  }

  // When the memory for the picture's rows cannot be had, the picture stops where it is with the
  // rows that fit, and can still be taken once memory is there again. The fault is made by
  // limiting the process's address space, while frames are added, to what it maps now and a few
  // strips more (a strip takes 2 MiB, and may map twice that for a moment to align it).
  void runningOutOfMemoryStops() {
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer's own allocator does not run under an address-space limit");
#endif
    Case narrow;
    narrow.width = 200;
    const Window window(1, narrow);
    std::vector<QImage> frames;
    for (int index = 0; index < 40; ++index) {
      frames.push_back(window.frame({index * 260}, index, 0, 0));
    }
    ScrollStitcher stitcher;
    QCOMPARE(stitcher.addFrame(frames.front()).status, StitchStatus::Started);
    std::vector<StitchStatus> statuses;
    statuses.reserve(frames.size());
    rlimit unlimited{};
    QCOMPARE(getrlimit(RLIMIT_AS, &unlimited), 0);
    rlimit limited = unlimited;
    limited.rlim_cur = mappedBytes() + 5 * 1024 * 1024;
    QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);
    for (size_t index = 1; index < frames.size(); ++index) {
      statuses.push_back(stitcher.addFrame(frames[index]).status);
    }
    QCOMPARE(setrlimit(RLIMIT_AS, &unlimited), 0);

    const auto stop = std::find(statuses.begin(), statuses.end(), StitchStatus::OutOfMemory);
    QVERIFY2(stop != statuses.end(), "the picture stopped growing");
    QVERIFY2(stop - statuses.begin() > 2, "the picture grew while there was memory");
    QVERIFY(std::all_of(statuses.begin(), stop,
                        [](StitchStatus status) { return status == StitchStatus::Appended; }));
    QVERIFY(std::all_of(stop, statuses.end(),
                        [](StitchStatus status) { return status == StitchStatus::OutOfMemory; }));
    QVERIFY(stitcher.hasStopped());
    const QSize size = stitcher.size();
    const QImage picture = stitcher.takePicture();
    QCOMPARE(picture.size(), size);
    const QString difference =
        pictureDifference(picture, window.headerOf(frames.front()), window.page(), 0,
                          size.height() - window.bars(), window.footerOf(frames.front()));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Frames that cannot belong to the picture change nothing.
  void unusableFramesAreLeftOut() {
    const Window window(1, Case{});
    ScrollStitcher stitcher;
    QCOMPARE(stitcher.addFrame(QImage()).status, StitchStatus::UnusableFrame);
    QVERIFY(stitcher.isEmpty());
    QCOMPARE(ScrollStitcher(200).addFrame(window.frame({0}, 0, 0, 0)).status,
             StitchStatus::UnusableFrame);
    const QImage first = window.frame({0}, 0, 0, 0);
    QCOMPARE(stitcher.addFrame(first).status, StitchStatus::Started);
    for (const QImage& frame : {first.copy(0, 0, first.width() - 1, first.height()),
                                first.copy(0, 0, first.width(), first.height() + 1), QImage()}) {
      QCOMPARE(stitcher.addFrame(frame).status, StitchStatus::UnusableFrame);
    }
    QCOMPARE(stitcher.takePicture(), first);
  }

  // Frames of other pixel formats: a first frame without 32-bit pixels sets 32-bit RGB, and
  // later frames are converted to the first frame's format.
  void otherFormatsAreConverted() {
    const Window window(1, Case{});
    ScrollStitcher stitcher;
    const QList<QImage::Format> formats{QImage::Format_RGB888, QImage::Format_ARGB32,
                                        QImage::Format_ARGB32_Premultiplied};
    for (int index = 0; index < formats.size(); ++index) {
      const QImage frame = window.frame({index * 100}, index, 0, 0).convertToFormat(formats[index]);
      QCOMPARE(stitcher.addFrame(frame).status,
               index == 0 ? StitchStatus::Started : StitchStatus::Appended);
    }
    const QImage picture = stitcher.takePicture();
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    const QImage frame = window.frame({0}, 0, 0, 0);
    const QString difference = pictureDifference(picture, window.headerOf(frame), window.page(), 0,
                                                 200 + kViewHeight, window.footerOf(frame));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Row hashes: a change of any one pixel's colour, anywhere in the row and at any width, or of
  // the order of its pixels, gives another hash; the fourth byte counts only where it is part of
  // the colour; a row is seen as one colour only when every pixel is the first one's.
  void rowHashesTellRowsApart_data() {
    QTest::addColumn<int>("width");
    for (int width : {1, 3, 4, 5, 16, 17, 19, 64, 1920, 1923}) {
      QTest::addRow("%d pixels", width) << width;
    }
  }

  void rowHashesTellRowsApart() {
    QFETCH(int, width);
    std::vector<quint32> row(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
      row[size_t(x)] = 0xff000000u | (quint32(x) * 7919u & 0x00ffffffu);  // all different
    }
    const auto hashOf = [&](const std::vector<quint32>& pixels, bool opaque, bool* many) {
      return shotengine::hashRow(reinterpret_cast<const uchar*>(pixels.data()), width, opaque,
                                 many);
    };
    bool many = false;
    const quint64 original = hashOf(row, true, &many);
    QCOMPARE(many, width > 1);
    for (int x = 0; x < width; ++x) {
      for (const quint32 change : {0x00000001u, 0x00800000u, 0xff000000u}) {
        std::vector<quint32> changed = row;
        changed[size_t(x)] ^= change;
        const bool colour = change != 0xff000000u;
        QCOMPARE(hashOf(changed, true, &many) != original, colour);
        QVERIFY(hashOf(changed, false, &many) != hashOf(row, false, &many));
      }
    }
    for (int x = 0; x + 16 < width; x += 3) {
      std::vector<quint32> swapped = row;
      std::swap(swapped[size_t(x)], swapped[size_t(x + 16)]);
      QVERIFY(hashOf(swapped, true, &many) != original);
    }
    const std::vector<quint32> flat(size_t(width), 0x00123456u);
    hashOf(flat, true, &many);
    QVERIFY(!many);
    for (int x = 0; x < width; ++x) {
      std::vector<quint32> alpha = flat;
      alpha[size_t(x)] |= 0xff000000u;
      hashOf(alpha, true, &many);
      QVERIFY(!many);
      hashOf(alpha, false, &many);
      QCOMPARE(many, width > 1);
      std::vector<quint32> colour = flat;
      colour[size_t(x)] ^= 0x00000100u;
      hashOf(colour, true, &many);
      QCOMPARE(many, width > 1);
    }
  }

  // The preview is the picture's latest part at the bound's width, at a cost set by its own
  // size: the whole picture while it is short, then the rows down to the last frame placed,
  // scrolling down and then back up.
  void previewFitsItsBound_data() {
    QTest::addColumn<QVector<int>>("scrolls");
    QTest::newRow("short: the whole picture") << QVector<int>{0, 250};
    QTest::newRow("tall: its lowest part") << QVector<int>{0, 250, 500, 750, 1000, 1250, 1500};
    QTest::newRow("scrolled back up: the part there")
        << QVector<int>{0, 250, 500, 750, 1000, 1250, 1500, 1250, 1000, 750};
  }

  void previewFitsItsBound() {
    QFETCH(QVector<int>, scrolls);
    const Window window(1, Case{});
    ScrollStitcher stitcher;
    for (int scroll : scrolls) {
      stitcher.addFrame(window.frame({scroll}, 0, 0, 0));
    }
    const QSize bound(160, 240);
    const QImage preview = stitcher.preview(bound);
    const QSize full = stitcher.size();
    const int rows = std::min(full.height(), bound.height() * full.width() / bound.width());
    const int lastBottom = std::min(full.height(), scrolls.last() + window.bars() + kViewHeight);
    const int first = std::clamp(lastBottom - rows, 0, full.height() - rows);
    QCOMPARE(preview.size(), QSize(bound.width(), rows * bound.width() / full.width()));
    const QImage smooth =
        stitcher.takePicture()
            .copy(0, first, full.width(), rows)
            .scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 difference = 0;
    for (int y = 0; y < preview.height(); ++y) {
      for (int x = 0; x < preview.width(); ++x) {
        const QRgb a = preview.pixel(x, y);
        const QRgb b = smooth.pixel(x, y);
        difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                      std::abs(qBlue(a) - qBlue(b));
      }
    }
    const double perChannel = double(difference) / (3.0 * preview.width() * preview.height());
    QVERIFY2(perChannel < 6, qPrintable(QString::number(perChannel)));
  }

  // The scrolling mode: the keys the panel takes.
  void keysOfTheScrollingMode_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<LongCaptureModes::Command>("command");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << LongCaptureModes::Done;
    QTest::newRow("Enter of the keypad")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
        << LongCaptureModes::Done;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << LongCaptureModes::Cancel;
    QTest::newRow("E") << int(Qt::Key_E) << none << LongCaptureModes::Edit;
    QTest::newRow("Shift+E is no command")
        << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << LongCaptureModes::NoCommand;
    QTest::newRow("Ctrl+Enter is no command")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
        << LongCaptureModes::NoCommand;
    QTest::newRow("L again is no command") << int(Qt::Key_L) << none << LongCaptureModes::NoCommand;
    QTest::newRow("a letter is no command")
        << int(Qt::Key_R) << none << LongCaptureModes::NoCommand;
  }

  void keysOfTheScrollingMode() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(LongCaptureModes::Command, command);
    QCOMPARE(LongCaptureModes::commandForKey(key, modifiers), command);
  }

  // What the panel says after the stitcher's answers, whether frames are still grabbed, and
  // whether Done (and Edit, which needs the same picture) ends the scrolling then.
  void noticesOfTheScrollingMode_data() {
    QTest::addColumn<QVector<StitchStatus>>("statuses");
    QTest::addColumn<LongCaptureModes::Notice>("notice");
    QTest::addColumn<bool>("grabs");
    QTest::addColumn<bool>("doneEnds");
    using S = StitchStatus;
    QTest::newRow("no frame yet: Done waits for one")
        << QVector<S>{} << LongCaptureModes::ScrollHint << true << false;
    QTest::newRow("a first frame that could not be used")
        << QVector<S>{S::UnusableFrame} << LongCaptureModes::NoMatch << true << false;
    QTest::newRow("started") << QVector<S>{S::Started} << LongCaptureModes::ScrollHint << true
                             << true;
    QTest::newRow("a frame that joins nothing is told")
        << QVector<S>{S::Started, S::Appended, S::NoMatch} << LongCaptureModes::NoMatch << true
        << true;
    QTest::newRow("still nothing moved: the notice stays")
        << QVector<S>{S::Started, S::NoMatch, S::Unchanged} << LongCaptureModes::NoMatch << true
        << true;
    QTest::newRow("scrolled back to a known place: the hint returns")
        << QVector<S>{S::Started, S::NoMatch, S::AlreadyCaptured} << LongCaptureModes::ScrollHint
        << true << true;
    QTest::newRow("the maximum height stops the grabs")
        << QVector<S>{S::Started, S::Appended, S::MaximumReached}
        << LongCaptureModes::MaximumReached << false << true;
    QTest::newRow("the maximum stays, whatever comes after")
        << QVector<S>{S::Started, S::MaximumReached, S::Appended, S::NoMatch}
        << LongCaptureModes::MaximumReached << false << true;
    QTest::newRow("no memory stops the grabs")
        << QVector<S>{S::Started, S::OutOfMemory} << LongCaptureModes::OutOfMemory << false << true;
  }

  void noticesOfTheScrollingMode() {
    QFETCH(QVector<StitchStatus>, statuses);
    QFETCH(LongCaptureModes::Notice, notice);
    QFETCH(bool, grabs);
    QFETCH(bool, doneEnds);
    LongCaptureModes modes;
    for (StitchStatus status : statuses) {
      modes.stitched(status);
    }
    QCOMPARE(modes.notice(), notice);
    QCOMPARE(modes.grabs(), grabs);
    LongCaptureModes editing = modes;
    QCOMPARE(editing.run(LongCaptureModes::Edit),
             doneEnds ? LongCaptureModes::Edit : LongCaptureModes::NoCommand);
    QCOMPARE(editing.isOpen(), !doneEnds);
    QCOMPARE(modes.run(LongCaptureModes::Done),
             doneEnds ? LongCaptureModes::Done : LongCaptureModes::NoCommand);
    QCOMPARE(modes.isOpen(), !doneEnds);
  }

  // The capture ends once: after Done or Cancel no command does anything and no frame counts.
  void theScrollingModeEndsOnce() {
    LongCaptureModes modes;
    QCOMPARE(modes.run(LongCaptureModes::NoCommand), LongCaptureModes::NoCommand);
    QVERIFY(modes.isOpen());
    QCOMPARE(modes.run(LongCaptureModes::Cancel), LongCaptureModes::Cancel);
    QVERIFY(!modes.isOpen());
    QVERIFY(!modes.grabs());
    modes.stitched(StitchStatus::Started);
    QCOMPARE(modes.run(LongCaptureModes::Done), LongCaptureModes::NoCommand);
    QCOMPARE(modes.run(LongCaptureModes::Cancel), LongCaptureModes::NoCommand);
  }

  // Automatic scrolling: a step after each move, the end after the content held still.
  void automaticScrollingStepsUntilTheContentStops() {
    LongCaptureModes modes;
    QVERIFY(!modes.offersAutoScroll());
    QVERIFY2(!modes.startAutoScroll(), "no picture yet");
    modes.stitched(StitchStatus::Started);
    QVERIFY(modes.offersAutoScroll());
    QVERIFY(modes.startAutoScroll());
    QVERIFY(!modes.offersAutoScroll());
    QVERIFY(!modes.startAutoScroll());
    // The step's frame: first as it was, then moved.
    QVERIFY(!modes.autoScrollOn(false));
    modes.stitched(StitchStatus::Appended);
    QVERIFY(modes.autoScrollOn(true));
    // Still for one grab less than the end needs, then moved again: the count starts over.
    for (int i = 1; i < LongCaptureModes::kStillGrabs; ++i) {
      QVERIFY(!modes.autoScrollOn(false));
    }
    QVERIFY(modes.autoScrolling());
    QVERIFY(modes.autoScrollOn(true));
    for (int i = 1; i < LongCaptureModes::kStillGrabs; ++i) {
      QVERIFY(!modes.autoScrollOn(false));
    }
    QCOMPARE(modes.notice(), LongCaptureModes::ScrollHint);
    QVERIFY(!modes.autoScrollOn(false));
    QVERIFY(!modes.autoScrolling());
    QCOMPARE(modes.notice(), LongCaptureModes::EndReached);
    QVERIFY(!modes.autoScrollOn(true));
    // It may start again, and the user's own scrolling brings the hint back.
    QVERIFY(modes.offersAutoScroll());
    modes.stitched(StitchStatus::AlreadyCaptured);
    QCOMPARE(modes.notice(), LongCaptureModes::ScrollHint);
  }

  void automaticScrollingEnds_data() {
    QTest::addColumn<StitchStatus>("status");
    QTest::addColumn<LongCaptureModes::Notice>("notice");
    QTest::addColumn<bool>("offeredAgain");
    QTest::newRow("a frame that joins nothing")
        << StitchStatus::NoMatch << LongCaptureModes::NoMatch << true;
    QTest::newRow("the maximum height")
        << StitchStatus::MaximumReached << LongCaptureModes::MaximumReached << false;
    QTest::newRow("no memory") << StitchStatus::OutOfMemory << LongCaptureModes::OutOfMemory
                               << false;
  }

  void automaticScrollingEnds() {
    QFETCH(StitchStatus, status);
    QFETCH(LongCaptureModes::Notice, notice);
    QFETCH(bool, offeredAgain);
    LongCaptureModes modes;
    modes.stitched(StitchStatus::Started);
    QVERIFY(modes.startAutoScroll());
    modes.stitched(status);
    QVERIFY(!modes.autoScrolling());
    QVERIFY(!modes.autoScrollOn(true));
    QCOMPARE(modes.notice(), notice);
    QCOMPARE(modes.offersAutoScroll(), offeredAgain);

    // Done and a step that could not be sent end it too.
    LongCaptureModes done;
    done.stitched(StitchStatus::Started);
    QVERIFY(done.startAutoScroll());
    done.stopAutoScroll();
    QVERIFY(!done.autoScrolling());
    QVERIFY(done.startAutoScroll());
    QCOMPARE(done.run(LongCaptureModes::Done), LongCaptureModes::Done);
    QVERIFY(!done.autoScrolling());
    QVERIFY(!done.offersAutoScroll());
  }

  // The panel goes beside the region, never over it while anything else fits.
  void thePanelGoesBesideTheRegion_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QRect>("place");
    // On an 800 x 600 area, a 180 x 300 panel, 8 pixels away.
    QTest::newRow("to the right, level with the top")
        << QRect(100, 100, 300, 200) << QRect(408, 100, 180, 300);
    QTest::newRow("to the right, kept on the area")
        << QRect(100, 400, 300, 150) << QRect(408, 300, 180, 300);
    QTest::newRow("no room at the right: to the left")
        << QRect(300, 50, 450, 500) << QRect(112, 50, 180, 300);
    QTest::newRow("as wide as the area: below")
        << QRect(0, 20, 800, 200) << QRect(0, 228, 180, 300);
    QTest::newRow("wide and low: above") << QRect(0, 350, 800, 200) << QRect(0, 42, 180, 300);
    QTest::newRow("the whole area: over its right edge")
        << QRect(0, 0, 800, 600) << QRect(620, 0, 180, 300);
  }

  void thePanelGoesBesideTheRegion() {
    QFETCH(QRect, region);
    QFETCH(QRect, place);
    const QRect area(0, 0, 800, 600);
    const QRect placed = shotengine::placement::longCapturePanel(region, area, QSize(180, 300), 8);
    QCOMPARE(placed, place);
    QVERIFY(area.contains(placed));
  }

  // With no room on the region's own screen, the panel goes to another screen clear of the
  // region, as near it as it can; over the region only when no screen has room.
  void thePanelGoesToAnotherScreen_data() {
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QRect>("place");
    const QRect left(0, 0, 800, 600);
    const QRect right(800, 100, 1000, 700);
    QTest::newRow("room beside it: its own screen")
        << QList<QRect>{left, right} << QRect(100, 100, 300, 200) << QRect(408, 100, 180, 300);
    QTest::newRow("the whole screen: the other one's edge near it")
        << QList<QRect>{left, right} << left << QRect(800, 149, 180, 300);
    QTest::newRow("no room on any side: the other screen")
        << QList<QRect>{left, right} << QRect(40, 40, 720, 520) << QRect(800, 149, 180, 300);
    QTest::newRow("one screen: over the region at its right edge")
        << QList<QRect>{left} << left << QRect(620, 0, 180, 300);
  }

  void thePanelGoesToAnotherScreen() {
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, region);
    QFETCH(QRect, place);
    QCOMPARE(shotengine::placement::longCapturePanel(region, areas, 0, QSize(180, 300), 8), place);
  }

  // The ring that marks the region lies around it where the screen shows that, and just inside
  // its edge when the region covers the screen (which the grabs must then leave out).
  void theRingAroundTheRegion_data() {
    QTest::addColumn<QRect>("hole");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("room on every side")
        << QRect(100, 100, 300, 200) << false << QRect(98, 98, 304, 204);
    QTest::newRow("at the screen's corner: the ring on two sides")
        << QRect(0, 0, 300, 200) << false << QRect(0, 0, 302, 202);
    QTest::newRow("the whole screen: inside its edge")
        << QRect(0, 0, 800, 600) << true << QRect(0, 0, 800, 600);
  }

  void theRingAroundTheRegion() {
    QFETCH(QRect, hole);
    QFETCH(bool, inside);
    QFETCH(QRect, bounds);
    const shotengine::FrameRing ring =
        shotengine::longCaptureFrameRing(hole, QRect(0, 0, 800, 600), 2);
    QCOMPARE(ring.inside, inside);
    QCOMPARE(ring.ring.boundingRect(), bounds);
    // A ring: the region's inside shows the screen, and only a band at its edge is drawn.
    QVERIFY(!ring.ring.intersects(hole.adjusted(2, 2, -2, -2)));
    QCOMPARE(ring.ring.intersects(hole), inside);
  }

  // A region is grabbed from every screen that shows a part of it, each part placed in the
  // frame where it lies in the region; what no screen shows is in no part.
  void theRegionsPartsOnTheScreens_data() {
    QTest::addColumn<bool>("lowered");
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QList<RegionPart>>("parts");
    // Side by side: 1280 x 800 at scale 1, then 2560 x 1440 at scale 2. Lowered: the first
    // 300 pixels lower, so the picture's origin is above it.
    QTest::newRow("on the first") << false << QRect(100, 100, 300, 200)
                                  << QList<RegionPart>{{0, {100, 100, 300, 200}, {}}};
    QTest::newRow("across the edge")
        << false << QRect(1180, 50, 300, 200)
        << QList<RegionPart>{{0, {1180, 50, 100, 200}, {}}, {1, {0, 50, 200, 200}, {100, 0}}};
    QTest::newRow("on the second")
        << false << QRect(1400, 300, 200, 100) << QList<RegionPart>{{1, {120, 300, 200, 100}, {}}};
    QTest::newRow("across the edge and below the first")
        << false << QRect(1200, 700, 200, 200)
        << QList<RegionPart>{{0, {1200, 700, 80, 100}, {}}, {1, {0, 700, 120, 200}, {80, 0}}};
    QTest::newRow("on a lowered first")
        << true << QRect(200, 350, 100, 50) << QList<RegionPart>{{0, {200, 50, 100, 50}, {}}};
    QTest::newRow("above a lowered first, across the edge")
        << true << QRect(1200, 250, 100, 100)
        << QList<RegionPart>{{0, {1200, 0, 80, 50}, {0, 50}}, {1, {0, 250, 20, 100}, {80, 0}}};
    QTest::newRow("where no screen shows")
        << true << QRect(10, 10, 100, 100) << QList<RegionPart>{};
  }

  void theRegionsPartsOnTheScreens() {
    QFETCH(bool, lowered);
    QFETCH(QRect, region);
    QFETCH(QList<RegionPart>, parts);
    const int top = lowered ? 300 : 0;
    const DesktopLayout layout({{{0, top, 1280, 800}, {0, top, 1280, 800}, 1},
                                {{1280, 0, 2560, 1440}, {1280, 0, 1280, 720}, 2}});
    QCOMPARE(shotengine::regionParts(layout, region), parts);
  }
};

QTEST_GUILESS_MAIN(LongshotTest)
#include "longshot_test.moc"
