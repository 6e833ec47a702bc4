// Long captures measured in a process of their own, on the X server the runner starts. Every mode
// writes its numbers, one per line, to the file named last on the command line (written beside
// it and renamed, so it appears complete).
//
//   longshot_probe stitch FRAMES ORDER OUT  seconds to stitch one 1920x1080 frame that adds
//                                           kStep rows (the mean over FRAMES frames, sequences
//                                           repeated until 0.1 s are timed; each frame a fresh
//                                           image, as a grab is, made outside the timing), then
//                                           seconds to grab 1920x1080 of the screen (the mean
//                                           of FRAMES grabs); ORDER "ab" measures the stitching
//                                           first, "ba" the grabs
//   longshot_probe rss HEIGHT OUT           resident growth over a capture at least HEIGHT
//                                           device pixels tall (the larger of after the last
//                                           frame and after the picture is taken), then the
//                                           picture's bytes. The page the frames are cut from
//                                           is made before the first reading.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "longshot/scrollstitcher.h"
#include "process.h"
#include "tallpage.h"

namespace {

using shotengine::ScrollStitcher;
using shotengine::StitchStatus;

const QSize kFrame(1920, 1080);
// Rows a frame scrolls by: a third of the frame, as a few wheel notches do.
constexpr int kStep = 360;
constexpr double kMinTimedSeconds = 0.1;

// The region of a window with a fixed header and footer over a page: the bars, and the page's
// rows from which each frame shows its part.
struct Window {
  explicit Window(int pageRows)
      : header(page.header(kFrame.width())),
        footer(page.footer(kFrame.width())),
        rows(page.rows(kFrame.width(), 0, pageRows)) {}
  int viewRows() const { return kFrame.height() - header.height() - footer.height(); }

  // A fresh image, as a grab gives one, of the region scrolled by `scroll` page rows.
  QImage frameAt(int scroll) const {
    QImage frame(kFrame, QImage::Format_RGB32);
    const qsizetype line = frame.bytesPerLine();
    std::memcpy(frame.bits(), header.constBits(), size_t(header.sizeInBytes()));
    std::memcpy(frame.scanLine(header.height()), rows.constScanLine(scroll),
                size_t(line * viewRows()));
    std::memcpy(frame.scanLine(header.height() + viewRows()), footer.constBits(),
                size_t(footer.sizeInBytes()));
    return frame;
  }

  const shotest::TallPage page;
  const QImage header;
  const QImage footer;
  const QImage rows;
};

// Seconds per frame for stitching `count` frames after a first one, each made (untimed) just
// before it is stitched; NaN when one is not appended.
double stitchSeconds(const Window& window, int count) {
  double timed = 0;
  int stitched = 0;
  while (timed < kMinTimedSeconds) {
    ScrollStitcher stitcher;
    stitcher.addFrame(window.frameAt(0));
    for (int i = 1; i <= count; ++i) {
      const QImage frame = window.frameAt(i * kStep);
      QElapsedTimer clock;
      clock.start();
      const StitchStatus status = stitcher.addFrame(frame).status;
      timed += double(clock.nsecsElapsed()) / 1e9;
      if (status != StitchStatus::Appended) {
        return NAN;
      }
    }
    stitched += count;
  }
  return timed / stitched;
}

double grabSeconds(int count) {
  QScreen* screen = QGuiApplication::primaryScreen();
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < count; ++i) {
    const QImage grabbed = screen->grabWindow(0, 0, 0, kFrame.width(), kFrame.height()).toImage();
    if (grabbed.size() != kFrame) {
      return NAN;
    }
  }
  return double(clock.nsecsElapsed()) / 1e9 / count;
}

std::vector<double> stitchAgainstGrab(int count, bool stitchFirst) {
  const Window window(count * kStep + kFrame.height());
  if (stitchFirst) {
    const double stitch = stitchSeconds(window, count);
    return {stitch, grabSeconds(count)};
  }
  const double grab = grabSeconds(count);
  return {stitchSeconds(window, count), grab};
}

double resident() {
  return bench::residentBytesOf(getpid());
}

std::vector<double> residentGrowth(int height) {
  const Window window(height + kFrame.height());
  const double before = resident();
  ScrollStitcher stitcher;
  for (int scroll = 0; stitcher.size().height() < height; scroll += kStep) {
    const StitchStatus status = stitcher.addFrame(window.frameAt(scroll)).status;
    if (status != StitchStatus::Started && status != StitchStatus::Appended) {
      return {};
    }
  }
  const double afterFrames = resident();
  const QImage picture = stitcher.takePicture();
  const double afterPicture = resident();
  return {std::max(afterFrames, afterPicture) - before, double(picture.sizeInBytes())};
}

bool writeResult(const QString& path, const std::vector<double>& values) {
  QFile file(path + QStringLiteral(".tmp"));
  if (values.empty() || !file.open(QIODevice::WriteOnly)) {
    return false;
  }
  for (double value : values) {
    file.write(QByteArray::number(value, 'g', 12) + '\n');
  }
  file.close();
  QFile::remove(path);
  return file.rename(path);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 5 && args[1] == QLatin1String("stitch")) {
    return writeResult(args[4], stitchAgainstGrab(args[2].toInt(), args[3] == QLatin1String("ab")))
               ? 0
               : 1;
  }
  if (args.size() == 4 && args[1] == QLatin1String("rss")) {
    return writeResult(args[3], residentGrowth(args[2].toInt())) ? 0 : 1;
  }
  return 2;
}
