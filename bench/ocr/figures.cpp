#include "figures.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/frozendesktop.h"
#include "editor/captureeditor.h"
#include "ocr/textrecognizer.h"
#include "ocrsamples.h"
#include "patternwindow.h"
#include "processsettings.h"
#include "redact/captureredactor.h"

namespace bench {

namespace {

const QSize kCaptureSize(1000, 300);
constexpr int kTextPixels = 16;  // the size of ordinary screen text
constexpr int kRecogniseLimitMs = 120000;

constexpr int kFramesPerSide = 200;
constexpr int kRequestsInFlight = 40;
const QSize kDesktopSize(1920, 1080);

// The process's Qt application, made once for the figures that need an event loop or widgets,
// with snapHost's process settings since the editor runs in it.
void ensureApplication() {
  static int argc = 1;
  static char name[] = "zefo_bench";
  static char* argv[] = {name, nullptr};
  static const std::unique_ptr<QApplication> application = [] {
    if (QCoreApplication::instance()) {
      return std::unique_ptr<QApplication>();
    }
    applyProcessSettings();
    return std::make_unique<QApplication>(argc, argv);
  }();
}

// A 1000x300 capture holding English lines of screen-sized text, as a PNG file.
QImage englishCapture() {
  QImage capture(kCaptureSize, QImage::Format_RGB32);
  capture.fill(Qt::white);
  QPainter(&capture).drawImage(0, 0, ocrsamples::render(ocrsamples::english(), kTextPixels));
  return capture;
}

// A 1000x300 capture of English lines at 16 px with an item to hide on each.
QImage capturedItems() {
  const ocrsamples::Sample items = {
      QStringLiteral("DejaVu Sans"),
      {QStringLiteral("Reply to alice.smith@example.com before 2024-01-15"),
       QStringLiteral("Call +86 138 1234 5678 or the desk at 18:30"),
       QStringLiteral("Card 6222 0212 3456 7894, paid $1,280.50"),
       QStringLiteral("Server 192.168.10.24 with password: Tr0ub4dor")}};
  QImage capture(kCaptureSize, QImage::Format_RGB32);
  capture.fill(Qt::white);
  QPainter(&capture).drawImage(0, 0, ocrsamples::render(items, kTextPixels));
  return capture;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds from the request to the recognised text arriving on this thread; NaN when no text
// came (a missing language answers at once and would pass for a fast read) or nothing came at all.
double recognise(shotengine::TextRecognizer& recognizer, const QImage& capture) {
  QEventLoop loop;
  int id = 0;
  bool read = false;
  QObject::connect(&recognizer, &shotengine::TextRecognizer::recognised, &loop,
                   [&](int done, const shotengine::TextRecognition& result) {
                     if (done == id) {
                       read = result.status == shotengine::TextRecognition::Recognised;
                       loop.quit();
                     }
                   });
  QTimer::singleShot(kRecogniseLimitMs, &loop, &QEventLoop::quit);
  const auto start = std::chrono::steady_clock::now();
  id = recognizer.recognise(capture);
  loop.exec();
  return read ? secondsSince(start) : std::nan("");
}

// Seconds from the request to the marks being made, as the editor's key asks for them; NaN when
// no marks came.
double redact(shotengine::CaptureRedactor& redactor, const QImage& capture) {
  QEventLoop loop;
  QObject::connect(&redactor, &shotengine::CaptureRedactor::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(kRecogniseLimitMs, &loop, &QEventLoop::quit);
  const auto start = std::chrono::steady_clock::now();
  redactor.redact(capture, capture.rect(), shotengine::MosaicJitter(1),
                  shotengine::RedactionMark::Fill::Flat, {});
  loop.exec();
  const double seconds = secondsSince(start);
  return redactor.takeMarks().empty() ? std::nan("") : seconds;
}

// Seconds the command-line program takes to read the PNG, from start to exit.
double tesseractCli(const QString& png) {
  QProcess cli;
  cli.setStandardOutputFile(QProcess::nullDevice());
  cli.setStandardErrorFile(QProcess::nullDevice());
  const auto start = std::chrono::steady_clock::now();
  cli.start(QStringLiteral("tesseract"),
            {png, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("eng"),
             QStringLiteral("--psm"), QStringLiteral("6")});
  const bool ran = cli.waitForFinished(-1) && cli.exitCode() == 0;
  return ran ? secondsSince(start) : std::nan("");
}

// Sends a left-button gesture to the widget, as the window system would.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// The 99th percentile of the times one full repaint of the editor's window takes.
double p99RepaintSeconds(QWidget* view) {
  std::vector<double> frames;
  for (int i = 0; i < kFramesPerSide; ++i) {
    const auto start = std::chrono::steady_clock::now();
    view->repaint();
    frames.push_back(secondsSince(start));
  }
  const auto at = frames.begin() + (frames.size() * 99) / 100;
  std::nth_element(frames.begin(), at, frames.end());
  return *at;
}

}  // namespace

Figure ocrWarmVsTesseractCli(const Settings& settings) {
  ensureApplication();
  const QImage capture = englishCapture();
  const QString png = QString::fromStdString(settings.workDir + "/ocr_capture.png");
  if (!capture.save(png)) {
    return failedFigure(0.8, "cannot write " + png.toStdString());
  }
  shotengine::TextRecognizer recognizer;
  const double cold = recognise(recognizer, capture);
  const Rounds rounds =
      runRounds(settings.rounds, interleave([&] { return recognise(recognizer, capture); },
                                            [&] { return tesseractCli(png); }));
  return {rounds.ratio, 0.8,
          "1000x300 capture, English lines at 16 px; warm " +
              std::to_string(int(rounds.a.median * 1000)) + " ms, tesseract CLI (-l eng --psm 6) " +
              std::to_string(int(rounds.b.median * 1000)) + " ms, our cold first call " +
              std::to_string(int(cold * 1000)) + " ms (loading eng+chi_sim)"};
}

Figure redactionVsRecognition(const Settings& settings) {
  ensureApplication();
  const QImage capture = capturedItems();
  shotengine::TextRecognizer recognizer;
  shotengine::CaptureRedactor redactor(&recognizer);
  recognise(recognizer, capture);
  const Rounds rounds =
      runRounds(settings.rounds, interleave([&] { return redact(redactor, capture); },
                                            [&] { return recognise(recognizer, capture); }));
  return {rounds.ratio, 1.1,
          "1000x300 capture, four English lines at 16 px with an item each; redaction " +
              std::to_string(int(rounds.a.median * 1000)) + " ms, recognition alone " +
              std::to_string(int(rounds.b.median * 1000)) + " ms"};
}

Figure editorFrameDuringOcrVsIdle(const Settings& settings) {
  ensureApplication();
  const QImage picture = shotest::PatternWindow::pattern(kDesktopSize);
  const shotengine::DesktopLayout layout(
      {{QRect(QPoint(0, 0), kDesktopSize), QRect(QPoint(0, 0), kDesktopSize), 1.0}});
  shotengine::CaptureEditor editor(shotengine::FrozenDesktop(picture, layout), QString());
  editor.show();
  QWidget* view = editor.windows().front();
  // A region, as a drag makes it, so the frame, its handles and the toolbar are painted too.
  sendMouse(view, QEvent::MouseButtonPress, QPoint(200, 150), Qt::LeftButton);
  sendMouse(view, QEvent::MouseMove, QPoint(1400, 800), Qt::LeftButton);
  sendMouse(view, QEvent::MouseButtonRelease, QPoint(1400, 800), Qt::NoButton);
  QCoreApplication::processEvents();

  shotengine::TextRecognizer recognizer;
  const QImage capture = englishCapture();
  recognise(recognizer, capture);  // loaded, so the busy side measures reading, not loading
  const auto idle = [&] { return p99RepaintSeconds(view); };
  const auto duringOcr = [&] {
    int last = 0;
    for (int i = 0; i < kRequestsInFlight; ++i) {
      last = recognizer.recognise(capture);
    }
    const double p99 = p99RepaintSeconds(view);
    recognizer.cancel(last);
    QCoreApplication::processEvents();
    return p99;
  };
  const Rounds rounds = runRounds(settings.rounds, interleave(duringOcr, idle));
  return {rounds.ratio, 1.5,
          "p99 of " + std::to_string(kFramesPerSide) +
              " full repaints of a 1920x1080 editor window with a region (offscreen), while the "
              "recogniser reads 1000x300 captures on its thread vs idle; p99 during OCR " +
              std::to_string(rounds.a.median * 1000).substr(0, 5) + " ms, idle " +
              std::to_string(rounds.b.median * 1000).substr(0, 5) + " ms"};
}

}  // namespace bench
