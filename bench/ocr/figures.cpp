#include "figures.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "ocrsamples.h"
#include "textrecognizer.h"

namespace bench {

namespace {

constexpr int kEnglish = 1;
const QSize kCaptureSize(1000, 300);
constexpr int kTextPixels = 16;  // the size of ordinary screen text

// The process's Qt application, made once for the figures that need an event loop.
void ensureApplication() {
  static int argc = 1;
  static char name[] = "zefo_bench";
  static char* argv[] = {name, nullptr};
  static const std::unique_ptr<QGuiApplication> application =
      QCoreApplication::instance() ? nullptr : std::make_unique<QGuiApplication>(argc, argv);
}

// A 1000x300 capture holding English lines of screen-sized text, as a PNG file.
QImage englishCapture() {
  QImage capture(kCaptureSize, QImage::Format_RGB32);
  capture.fill(Qt::white);
  QPainter(&capture).drawImage(0, 0, ocrsamples::render(ocrsamples::english(), kTextPixels));
  return capture;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds from the request to the recognised text arriving on this thread.
double recognise(shotengine::TextRecognizer& recognizer, const QImage& capture) {
  QEventLoop loop;
  int id = 0;
  QObject::connect(&recognizer, &shotengine::TextRecognizer::recognised, &loop,
                   [&](int done) { done == id ? loop.quit() : void(); });
  const auto start = std::chrono::steady_clock::now();
  id = recognizer.recognise(capture, shotengine::TextRecognizer::languagesFor(kEnglish));
  loop.exec();
  return secondsSince(start);
}

// Seconds the command-line program takes to read the PNG, from start to exit.
double tesseractCli(const QString& png) {
  QProcess cli;
  cli.setStandardOutputFile(QProcess::nullDevice());
  cli.setStandardErrorFile(QProcess::nullDevice());
  const auto start = std::chrono::steady_clock::now();
  cli.start(QStringLiteral("tesseract"), {png, QStringLiteral("stdout"), QStringLiteral("-l"),
                                          shotengine::TextRecognizer::languagesFor(kEnglish),
                                          QStringLiteral("--psm"), QStringLiteral("6")});
  const bool ran = cli.waitForFinished(-1) && cli.exitCode() == 0;
  return ran ? secondsSince(start) : std::nan("");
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
              std::to_string(int(rounds.a.median * 1000)) + " ms, tesseract CLI (--psm 6) " +
              std::to_string(int(rounds.b.median * 1000)) + " ms, our cold first call " +
              std::to_string(int(cold * 1000)) + " ms (loading eng)"};
}

}  // namespace bench
