// A window of the tests under wine, showing known content for snapHost to capture:
//   testwindow pattern X Y W H EXPECTED.png   every pixel different from its neighbours
//   testwindow text    X Y W H EXPECTED.png   an English and a Chinese line, black on white
//   testwindow scroll  X Y W H EXPECTED.png   a page of distinct rows, taller than the window,
//                                             scrolled by the wheel (40 pixels a notch)
// A frameless window at X,Y of W x H device pixels; EXPECTED.png gets the whole content (the
// whole page for scroll). Prints "screens X,Y,W,H ..." (the screens Qt sees, device pixels), then
// "shown X Y W H DPI" (its place on the desktop, device pixels, and its screen's logical DPI) once
// the content is on the screen, "scrolled N" after each wheel turn of scroll and "pressed X Y"
// (desktop, device pixels) when a mouse button is pressed on it, which the system delivers once it
// has activated and raised the window. A line "above" on standard input prints the visible
// top-level windows above it in the system's z-order, nearest first, as "above X Y W H TOPMOST"
// (TOPMOST 1 for an always-on-top window), then "above end". Ends when standard input ends.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr int kPageHeight = 2400;
constexpr int kNotch = 40;

void say(const QString& line) {
  std::printf("%s\n", line.toLocal8Bit().constData());
  std::fflush(stdout);
}

QImage pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * 3 ^ y * 5) & 255, (x + y * 11) & 255));
    }
  }
  return image;
}

QImage text(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  QFont latin(QStringLiteral("DejaVu Sans"));
  latin.setPixelSize(20);
  painter.setFont(latin);
  painter.drawText(QPoint(16, height / 3), QStringLiteral("The quick brown fox jumps over"));
  QFont chinese(QStringLiteral("WenQuanYi Zen Hei"));
  chinese.setPixelSize(20);
  painter.setFont(chinese);
  painter.drawText(QPoint(16, 2 * height / 3), QStringLiteral("春天来了，花园里的桃花都开了。"));
  return image;
}

// Rows that all differ from each other, each with detail across it.
QImage page(int width) {
  QImage image(width, kPageHeight, QImage::Format_RGB32);
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y,
                     qRgb(y & 255, ((y >> 8) * 40 + (x % 8) * 3) & 255, (x * 5 + y * 3) & 255));
    }
  }
  return image;
}

class Window : public QWidget {
 public:
  Window(QImage content, bool scrolls)
      : QWidget(nullptr, Qt::FramelessWindowHint), content_(std::move(content)), scrolls_(scrolls) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // What Windows keeps above this window, which is what it shows over it.
  void tellWindowsAbove() {
    for (HWND above = GetWindow(reinterpret_cast<HWND>(winId()), GW_HWNDPREV); above;
         above = GetWindow(above, GW_HWNDPREV)) {
      RECT rect;
      if (!IsWindowVisible(above) || !GetWindowRect(above, &rect)) {
        continue;
      }
      const bool topmost = GetWindowLongPtrW(above, GWL_EXSTYLE) & WS_EX_TOPMOST;
      say(QStringLiteral("above %1 %2 %3 %4 %5")
              .arg(rect.left)
              .arg(rect.top)
              .arg(rect.right - rect.left)
              .arg(rect.bottom - rect.top)
              .arg(topmost ? 1 : 0));
    }
    say(QStringLiteral("above end"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(QPoint(0, -offset_), content_);
    if (!told_) {
      told_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            const QRect frame = geometry();
            say(QStringLiteral("shown %1 %2 %3 %4 %5")
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(logicalDpiX()));
          },
          Qt::QueuedConnection);
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    say(QStringLiteral("pressed %1 %2").arg(event->globalPos().x()).arg(event->globalPos().y()));
  }

  void wheelEvent(QWheelEvent* event) override {
    if (!scrolls_) {
      return;
    }
    const int notches = -event->angleDelta().y() / 120;
    offset_ = qBound(0, offset_ + notches * kNotch, content_.height() - height());
    repaint();
    say(QStringLiteral("scrolled %1").arg(offset_));
  }

 private:
  QImage content_;
  bool scrolls_;
  int offset_ = 0;
  bool told_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 7) {
    std::fputs("usage: testwindow pattern|text|scroll X Y W H EXPECTED.png\n", stderr);
    return 2;
  }
  const QString mode = QString::fromLocal8Bit(argv[1]);
  const QRect place(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
  const QImage content = mode == QLatin1String("pattern") ? pattern(place.width(), place.height())
                         : mode == QLatin1String("text")  ? text(place.width(), place.height())
                                                          : page(place.width());
  if (!content.save(QString::fromLocal8Bit(argv[6]))) {
    std::fputs("testwindow: the expected picture could not be written\n", stderr);
    return 2;
  }
  QStringList screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect rect = screen->geometry();
    screens << QStringLiteral("%1,%2,%3,%4")
                   .arg(rect.x())
                   .arg(rect.y())
                   .arg(rect.width())
                   .arg(rect.height());
  }
  say(QStringLiteral("screens ") + screens.join(QLatin1Char(' ')));
  Window window(content, mode == QLatin1String("scroll"));
  window.setGeometry(place);
  window.show();
  QThread* reader = QThread::create([&window] {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (line == "above") {
        QMetaObject::invokeMethod(&window, [&window] { window.tellWindowsAbove(); });
      }
    }
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit);
  });
  reader->start();
  return QApplication::exec();
}
