// The capture editor measured from inside its own process, on a real X server (the runner starts
// Xvfb and one probe per measurement). Every mode writes its numbers, one per line, to the file
// named last on the command line (written beside it and renamed, so it appears complete).
//
//   editor_probe open WINDOWS OUT          seconds from start() of a type "2" capture to the
//                                          editor's first painted frame, with WINDOWS other
//                                          top-level windows mapped beforehand (0: none)
//   editor_probe reopen OUT                seconds from start() of a type "2" capture to the
//                                          editor's first painted frame, the process's second:
//                                          an editor opened and cancelled before it
//   editor_probe bare OUT                  seconds to grab the screen and show the picture in a
//                                          bare frameless window, to its first painted frame
//   editor_probe done W H COUNT ORDER OUT  seconds for COUNT captures of a W x H selection from
//                                          Enter to the callback, then seconds for COUNT
//                                          QImage::save of the same picture (ORDER "ab" or "ba")
//   editor_probe frames COUNT ORDER OUT    p99 seconds of a frame while dragging (COUNT moves),
//                                          then p99 seconds of one drawImage of the screen's size
//   editor_probe mark-frames COUNT ORDER OUT
//                                          p99 seconds of a frame while dragging a chosen mark
//                                          among 50 (COUNT moves), then p99 seconds of one
//                                          drawImage of the screen's size
//   editor_probe png-bytes OUT             bytes of the PNG a type "1" capture of the desktop
//                                          picture writes, then bytes of the same pixels saved
//                                          by Qt's writer at zlib's default level (6)
//   editor_probe rss OUT                   resident growth while the editor holds a selection
//                                          and 50 marks, in bytes, then the bytes of the frozen
//                                          picture
//   editor_probe desktop READY             shows the desktop picture over the screen (for the
//                                          modes above), writes READY once painted, runs until
//                                          killed
//   editor_probe windows COUNT READY       maps COUNT top-level windows spread over the screen
//                                          (for "open"), writes READY once the server has
//                                          mapped them, runs until killed
//   editor_probe png-levels OUT            per PNG quality and size (1920x1080, 3840x2160): the
//                                          quality, width, seconds per save and bytes written
//                                          (needs no X server; not one of the figures)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ScreenshotManager.h"
#include "compkit/translationmanager.h"
#include "process.h"
#include "processsettings.h"
#include "shotengine/desktop_picture.h"

namespace {

const double kWaitSeconds = 60.0;
// The write's baseline: Qt's PNG writer at quality 80 (zlib level 1), what the engine wrote its
// captures with before it had a PNG writer of its own.
const int kQtFastPngQuality = 80;

// Notes every paint of a top-level widget.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QApplication& app) { app.installEventFilter(this); }
  int paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow())
        ++paints_;
    }
    return false;
  }

 private:
  int paints_ = 0;
};

// Runs the event loop until `done` holds; false after kWaitSeconds.
bool waitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > kWaitSeconds * 1000)
      return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  return true;
}

double secondsSince(const QElapsedTimer& clock) {
  return clock.nsecsElapsed() / 1e9;
}

// A frameless top-most window over the whole screen that shows `picture`.
class PictureWindow : public QWidget {
 public:
  explicit PictureWindow(QPixmap picture) : picture_(std::move(picture)) {
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawPixmap(event->rect(), picture_, event->rect());
  }

 private:
  QPixmap picture_;
};

bool writeResult(const QString& path, const std::vector<double>& values) {
  QFile file(path + QStringLiteral(".tmp"));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  for (double value : values)
    file.write(QByteArray::number(value, 'g', 12) + '\n');
  file.close();
  QFile::remove(path);
  return file.rename(path);
}

QSize screenPixels() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen->geometry().size() * screen->devicePixelRatio();
}

// The desktop picture on the screen until the process is killed; `ready` is written once it
// has been painted.
int showDesktop(PaintWatch& watch, const QString& ready) {
  PictureWindow window(QPixmap::fromImage(bench::desktopPicture(screenPixels())));
  window.show();
  if (!waitUntil([&] { return watch.paints() > 0; }) || !writeResult(ready, {}))
    return 1;
  return QCoreApplication::exec();
}

// `count` top-level windows of 480x320, overlapping in rows of 20 across the screen, mapped
// through a connection of their own as another program's are; they ask for no events, and the
// program sleeps. `ready` is written once the server has mapped them all.
int showWindows(int count, const QString& ready) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection))
    return 1;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const int width = 480;
  const int height = 320;
  const int columns = 20;
  const int rows = std::max(2, (count + columns - 1) / columns);
  const int stepX = std::max(1, (screen->width_in_pixels - width) / (columns - 1));
  const int stepY = std::max(1, (screen->height_in_pixels - height) / (rows - 1));
  for (int i = 0; i < count; ++i) {
    const xcb_window_t window = xcb_generate_id(connection);
    const quint32 background = 0x203040 + 0x050301 * quint32(i % 32);
    const auto x = qint16(i % columns * stepX);
    const auto y = qint16(i / columns * stepY);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, x, y, width, height,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      &background);
    xcb_map_window(connection, window);
  }
  // A round trip: the server has carried out every request before it answers.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  if (!writeResult(ready, {}))
    return 1;
  // Idle until killed, without even an event loop's work.
  for (;;)
    pause();
}

// Another program on the same screen: a probe of its own in a mode that shows something and
// writes READY (`desktop`, `windows COUNT`), so what it shows is not this process's work (when
// the editor closes, repainting what it uncovers happens there). Killed when this object goes.
class OtherProgram {
 public:
  OtherProgram(const QString& directory, QStringList arguments)
      : ready_(directory + QStringLiteral("/ready")) {
    QFile::remove(ready_);
    process_.start(QCoreApplication::applicationFilePath(), arguments << ready_);
    shown_ = waitUntil([&] { return QFile::exists(ready_); });
  }
  ~OtherProgram() {
    process_.kill();
    process_.waitForFinished();
  }
  bool shown() const { return shown_; }

 private:
  QString ready_;
  QProcess process_;
  bool shown_ = false;
};

// One capture through the engine's facade, as snapHost starts it.
struct Capture {
  bool answered = false;
  int code = 1;
  QJsonObject extra;

  void start(const QString& path, const char* type = "2") {
    ScreenshotManager::getInstance()->start(
        [this](int result, int, std::wstring, QJsonObject object) {
          answered = true;
          code = result;
          extra = object;
        },
        1, path.toStdWString(), type, std::wstring(), L"bench", 1);
  }
};

QWidget* editorView() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() &&
        QByteArray(widget->metaObject()->className()) == "shotengine::EditorView")
      return widget;
  }
  return nullptr;
}

// Opens the editor and waits for its first frame; the view, or nullptr.
QWidget* openEditor(Capture& capture, PaintWatch& watch, const QString& path) {
  const int before = watch.paints();
  capture.start(path);
  if (!waitUntil([&] { return watch.paints() > before || capture.answered; }))
    return nullptr;
  return editorView();
}

// Real pointer events through the window system's queue, delivered at once.
void drag(QWidget* view,
          const QPoint& from,
          const QPoint& to,
          int steps,
          const std::function<void()>& afterMove = {}) {
  QWindow* window = view->windowHandle();
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
  for (int i = 1; i <= steps; ++i) {
    QTest::mouseMove(window, from + (to - from) * i / steps);
    if (afterMove)
      afterMove();
  }
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
}

double p99(std::vector<double> values) {
  if (values.empty())
    return NAN;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(std::ceil(values.size() * 0.99)) - 1)];
}

// Runs our side `a` and the baseline `b` in the round's order; false when `a` failed.
bool inOrder(bool aFirst, const std::function<bool()>& a, const std::function<void()>& b) {
  if (!aFirst)
    b();
  if (!a())
    return false;
  if (aFirst)
    b();
  return true;
}

std::vector<double> measureOpen(PaintWatch& watch, const QString& directory, int windows) {
  std::unique_ptr<OtherProgram> others;
  if (windows > 0) {
    others = std::make_unique<OtherProgram>(
        directory, QStringList{QStringLiteral("windows"), QString::number(windows)});
    if (!others->shown())
      return {NAN};
  }
  Capture capture;
  QElapsedTimer clock;
  clock.start();
  QWidget* view = openEditor(capture, watch, directory + QStringLiteral("/open.png"));
  const double seconds = secondsSince(clock);
  ScreenshotManager::getInstance()->exit();
  waitUntil([&] { return capture.answered; });
  return {view ? seconds : NAN};
}

// Ends the capture without a result and waits for the engine's answer.
bool cancel(Capture& capture) {
  ScreenshotManager::getInstance()->exit();
  return waitUntil([&] { return capture.answered; });
}

// The next editor after one that was opened and closed: the user's second capture.
std::vector<double> measureReopen(PaintWatch& watch, const QString& directory) {
  const QString path = directory + QStringLiteral("/reopen.png");
  {
    Capture first;
    if (!openEditor(first, watch, path) || !cancel(first))
      return {NAN};
  }
  // The first editor's windows are gone, and what goes after them (deferred deletions).
  if (!waitUntil([] { return editorView() == nullptr; }))
    return {NAN};
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  Capture capture;
  QElapsedTimer clock;
  clock.start();
  QWidget* view = openEditor(capture, watch, path);
  const double seconds = secondsSince(clock);
  cancel(capture);
  return {view ? seconds : NAN};
}

std::vector<double> measureBare(PaintWatch& watch) {
  QElapsedTimer clock;
  clock.start();
  const int before = watch.paints();
  PictureWindow window(QGuiApplication::primaryScreen()->grabWindow(0));
  window.show();
  const bool painted = waitUntil([&] { return watch.paints() > before; });
  return {painted ? secondsSince(clock) : NAN};
}

std::vector<double> measureDone(PaintWatch& watch,
                                const QString& directory,
                                const QSize& size,
                                int count,
                                bool aFirst) {
  const OtherProgram desktop(directory, {QStringLiteral("desktop")});
  if (!desktop.shown())
    return {NAN, NAN};
  const QRect region(QPoint(100, 80), size);
  const QImage picture = bench::desktopPicture(screenPixels()).copy(region);
  const QString path = directory + QStringLiteral("/done.png");
  double a = 0;
  double b = 0;
  const auto done = [&]() -> bool {
    Capture capture;
    QWidget* view = openEditor(capture, watch, path);
    if (!view)
      return false;
    // The drag's end is the selection's last pixel plus one.
    drag(view, region.topLeft(), region.bottomRight() + QPoint(1, 1), 8);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(view, Qt::Key_Return);
    if (!waitUntil([&] { return capture.answered; }))
      return false;
    a += secondsSince(clock);
    return capture.code == 0 &&
           capture.extra.value(QStringLiteral("width")).toInt() == size.width() &&
           capture.extra.value(QStringLiteral("height")).toInt() == size.height();
  };
  const auto save = [&] {
    QElapsedTimer clock;
    clock.start();
    picture.save(path, "PNG", kQtFastPngQuality);
    b += secondsSince(clock);
  };
  for (int i = 0; i < count; ++i) {
    if (!inOrder(aFirst, done, save))
      return {NAN, NAN};
  }
  return {a, b};
}

// Times frames: each from its start to the repaint it caused, flushed to the X server. A step
// that painted nothing is not a frame.
class FrameClock {
 public:
  explicit FrameClock(PaintWatch& watch) : watch_(watch) {}
  void start() {
    paintsBefore_ = watch_.paints();
    clock_.start();
  }
  void end() {
    QCoreApplication::processEvents();
    if (watch_.paints() > paintsBefore_)
      frames_.push_back(secondsSince(clock_));
    start();
  }
  const std::vector<double>& frames() const { return frames_; }

 private:
  PaintWatch& watch_;
  QElapsedTimer clock_;
  int paintsBefore_ = 0;
  std::vector<double> frames_;
};

// The region the frame and memory figures select: the screen less a margin.
QRect regionOf(const QWidget* view) {
  return view->rect().adjusted(60, 60, -60, -60);
}

const int kColumns = 10;
const int kMarks = 50;

// `count` finished marks in a grid over `region`, the kinds in turn (rectangle, oval, arrow,
// brush, mosaic, highlighter, step), each drawn with its tool's key and a drag across its cell.
// The tool is put down afterwards, so a press on a mark chooses it.
void drawMarks(QWidget* view, const QRect& region, int count) {
  const Qt::Key tools[] = {Qt::Key_R, Qt::Key_O, Qt::Key_A, Qt::Key_P,
                           Qt::Key_M, Qt::Key_H, Qt::Key_N};
  const int kinds = int(std::size(tools));
  const int rows = (count + kColumns - 1) / kColumns;
  const QSize cell(region.width() / kColumns, region.height() / rows);
  for (int i = 0; i < count; ++i) {
    const QRect area(
        region.topLeft() + QPoint(i % kColumns * cell.width(), i / kColumns * cell.height()), cell);
    // Each mark's kind differs from the one before, so its key takes the new tool.
    QTest::keyClick(view, tools[i % kinds]);
    drag(view, area.topLeft() + QPoint(cell.width() / 6, cell.height() / 6),
         area.bottomRight() - QPoint(cell.width() / 6, cell.height() / 6), 6);
  }
  if (count > 0)
    QTest::keyClick(view, tools[(count - 1) % kinds]);
}

// The editor's side of a frame figure: `count` moves in the open editor, each frame timed on
// `clock`, and the capture ended; false when something went wrong.
using FrameGesture = bool (*)(QWidget* view, FrameClock& clock, int count, Capture& capture);

// Half the moves select a large region, the other half draw a rectangle inside it.
bool selectAndDraw(QWidget* view, FrameClock& clock, int count, Capture& capture) {
  const QRect logical = view->rect();
  clock.start();
  drag(view, logical.topLeft() + QPoint(60, 60), logical.bottomRight() - QPoint(60, 60), count / 2,
       [&] { clock.end(); });
  QTest::keyClick(view, Qt::Key_R);
  QCoreApplication::processEvents();
  clock.start();
  drag(view, logical.topLeft() + QPoint(200, 200), logical.center() + QPoint(300, 200), count / 2,
       [&] { clock.end(); });
  return cancel(capture);
}

// Selects a large region, draws kMarks marks in it without timing, then times every move of a
// drag of the topmost mark (a rectangle, the grid's last cell) across the others to the
// region's centre. Enter then checks the region itself did not move, which it would if the
// press had not chosen the mark.
bool moveMark(QWidget* view, FrameClock& clock, int count, Capture& capture) {
  const QRect region = regionOf(view);
  drag(view, region.topLeft(), region.bottomRight() + QPoint(1, 1), 20);
  drawMarks(view, region, kMarks);
  QCoreApplication::processEvents();
  const int rows = (kMarks + kColumns - 1) / kColumns;
  const QPoint lastCell(region.left() + region.width() * (2 * kColumns - 1) / (2 * kColumns),
                        region.top() + region.height() * (2 * rows - 1) / (2 * rows));
  clock.start();
  drag(view, lastCell, region.center(), count, [&] { clock.end(); });
  QTest::keyClick(view, Qt::Key_Return);
  if (!waitUntil([&] { return capture.answered; }))
    return false;
  const QSize pixels = region.size() * view->devicePixelRatioF();
  return capture.code == 0 &&
         capture.extra.value(QStringLiteral("width")).toInt() == pixels.width() &&
         capture.extra.value(QStringLiteral("height")).toInt() == pixels.height() &&
         capture.extra.value(QStringLiteral("x")).toInt() ==
             int(region.x() * view->devicePixelRatioF()) &&
         capture.extra.value(QStringLiteral("y")).toInt() ==
             int(region.y() * view->devicePixelRatioF());
}

// The seconds of each of `count` drawImage of a picture of `screen`'s size onto another.
std::vector<double> drawImageTimes(const QSize& screen, int count) {
  const QImage source = bench::desktopPicture(screen);
  QImage target(screen, QImage::Format_RGB32);
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) {
    QElapsedTimer clock;
    clock.start();
    QPainter painter(&target);
    painter.drawImage(0, 0, source);
    painter.end();
    draws.push_back(secondsSince(clock));
  }
  return draws;
}

// p99 of the editor's frames while `gesture` runs on the desktop picture, then p99 of as many
// drawImage of the screen's size. `gesture` returns after ending the capture.
std::vector<double> measureFrames(PaintWatch& watch,
                                  const QString& directory,
                                  int count,
                                  bool aFirst,
                                  FrameGesture gesture) {
  const OtherProgram desktop(directory, {QStringLiteral("desktop")});
  if (!desktop.shown())
    return {NAN, NAN};
  FrameClock clock(watch);
  const auto editorFrames = [&]() -> bool {
    Capture capture;
    QWidget* view = openEditor(capture, watch, directory + QStringLiteral("/frames.png"));
    return view && gesture(view, clock, count, capture);
  };
  std::vector<double> draws;
  const auto drawImages = [&] { draws = drawImageTimes(screenPixels(), count); };
  if (!inOrder(aFirst, editorFrames, drawImages))
    return {NAN, NAN};
  return {p99(clock.frames()), p99(draws)};
}

std::vector<double> measureRss(PaintWatch& watch, const QString& directory) {
  const double before = bench::residentBytesOf(getpid());
  Capture capture;
  QWidget* view = openEditor(capture, watch, directory + QStringLiteral("/rss.png"));
  if (!view)
    return {NAN, NAN};
  // A selection and kMarks marks of seven kinds: a capture well marked up.
  const QRect region = regionOf(view);
  drag(view, region.topLeft(), region.bottomRight() + QPoint(1, 1), 20);
  drawMarks(view, region, kMarks);
  QElapsedTimer quiet;
  quiet.start();
  waitUntil([&] { return quiet.elapsed() >= 200; });
  const double growth = bench::residentBytesOf(getpid()) - before;
  const QSize frozen = screenPixels();
  cancel(capture);
  return {growth, double(frozen.width()) * frozen.height() * 4};
}

std::vector<double> measurePngLevels(const QString& directory) {
  std::vector<double> rows;
  const QString path = directory + QStringLiteral("/level.png");
  for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
    const QImage picture = bench::desktopPicture(size);
    // Qt's quality q gives zlib level (100 - q) * 9 / 91; -1 is zlib's default (6).
    for (int quality : {100, 80, 60, -1, 0}) {
      QElapsedTimer clock;
      const int runs = 5;
      clock.start();
      for (int i = 0; i < runs; ++i)
        picture.save(path, "PNG", quality);
      rows.insert(rows.end(), {double(quality), double(size.width()), secondsSince(clock) / runs,
                               double(QFileInfo(path).size())});
    }
  }
  return rows;
}

std::vector<double> measurePngBytes(const QString& directory) {
  const OtherProgram desktop(directory, {QStringLiteral("desktop")});
  if (!desktop.shown())
    return {NAN, NAN};
  const QString path = directory + QStringLiteral("/whole.png");
  Capture capture;
  capture.start(path, "1");
  if (!waitUntil([&] { return capture.answered; }) || capture.code != 0)
    return {NAN, NAN};
  const QString level6 = directory + QStringLiteral("/level6.png");
  if (!QImage(path).save(level6, "PNG", -1))
    return {NAN, NAN};
  return {double(QFileInfo(path).size()), double(QFileInfo(level6).size())};
}

// The modes that run the engine make snapHost's process settings; the bare window and the
// desktop stay plain Qt programs, as the baselines and other programs are.
bool runsEngine(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  return mode == "open" || mode == "reopen" || mode == "done" || mode == "frames" ||
         mode == "mark-frames" || mode == "rss" || mode == "png-bytes";
}

}  // namespace

int main(int argc, char** argv) {
  if (runsEngine(argc, argv)) {
    applyProcessSettings();
  }
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3)
    return 2;
  const QString mode = args.at(1);
  const QString out = args.last();
  const QString directory = QFileInfo(out).absolutePath();
  // What snapHost does at its start, before any capture.
  compkit::TranslationManager* translations = compkit::TranslationManager::GetInstance();
  translations->LoadBusinessTranslation(QStringLiteral(":/translation/translation.xml"));
  translations->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_CHINESE);
  PaintWatch watch(app);
  std::vector<double> result;
  if (mode == QLatin1String("open") && args.size() == 4) {
    result = measureOpen(watch, directory, args.at(2).toInt());
  } else if (mode == QLatin1String("reopen")) {
    result = measureReopen(watch, directory);
  } else if (mode == QLatin1String("bare")) {
    result = measureBare(watch);
  } else if (mode == QLatin1String("done") && args.size() == 7) {
    result = measureDone(watch, directory, QSize(args.at(2).toInt(), args.at(3).toInt()),
                         args.at(4).toInt(), args.at(5) == QLatin1String("ab"));
  } else if (mode == QLatin1String("frames") && args.size() == 5) {
    result = measureFrames(watch, directory, args.at(2).toInt(), args.at(3) == QLatin1String("ab"),
                           selectAndDraw);
  } else if (mode == QLatin1String("mark-frames") && args.size() == 5) {
    result = measureFrames(watch, directory, args.at(2).toInt(), args.at(3) == QLatin1String("ab"),
                           moveMark);
  } else if (mode == QLatin1String("rss")) {
    result = measureRss(watch, directory);
  } else if (mode == QLatin1String("png-bytes")) {
    result = measurePngBytes(directory);
  } else if (mode == QLatin1String("desktop")) {
    return showDesktop(watch, out);
  } else if (mode == QLatin1String("windows") && args.size() == 4) {
    return showWindows(args.at(2).toInt(), out);
  } else if (mode == QLatin1String("png-levels")) {
    result = measurePngLevels(directory);
  } else {
    return 2;
  }
  return writeResult(out, result) ? 0 : 1;
}
