// A helper for looking at the capture editor on a virtual screen (scripts/demo), and a program
// whose window other tests capture:
//   shotengine-stage backdrop        shows a made-up desktop until it is killed
//   shotengine-stage sharing         the same with a chat in which personal data is shared
//   shotengine-stage tallpage        shows the known tall page in a scroll area between a fixed
//                                    header and footer (TallPageWindow) until it is killed
//   shotengine-stage grab OUT.png    writes what the screen shows now
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <utility>

#include "imagecompare.h"
#include "processsettings.h"
#include "tallpagewindow.h"

namespace {

// A desktop with a chat window on it, so the editor has something to frame and mark.
class Backdrop : public QWidget {
 public:
  explicit Backdrop(QStringList lines)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), lines_(std::move(lines)) {
    setGeometry(QGuiApplication::primaryScreen()->geometry());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width(), height());
    sky.setColorAt(0, QColor(0x1d, 0x3b, 0x6e));
    sky.setColorAt(1, QColor(0x6a, 0x4c, 0x93));
    painter.fillRect(rect(), sky);
    const QRectF window(width() * 0.12, height() * 0.1, width() * 0.62, height() * 0.72);
    QPainterPath frame;
    frame.addRoundedRect(window, 10, 10);
    painter.fillPath(frame, QColor(0xf7, 0xf8, 0xfa));
    const QRectF bar(window.left(), window.top(), window.width(), 44);
    painter.fillRect(bar.adjusted(0, 10, 0, 0), QColor(0x2b, 0x7b, 0xf6));
    painter.fillPath(roundedTop(bar), QColor(0x2b, 0x7b, 0xf6));
    QFont font = painter.font();
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(bar.adjusted(18, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("Zefo · Team"));
    font.setBold(false);
    font.setPixelSize(14);
    painter.setFont(font);
    qreal y = bar.bottom() + 24;
    for (const QString& line : lines_) {
      bubble(painter, QPointF(window.left() + 24, y), line);
      y += 52;
    }
    chart(painter, QRectF(window.left() + 24, y, window.width() * 0.6, window.height() * 0.38));
  }

 private:
  QStringList lines_;

  static QPainterPath roundedTop(const QRectF& bar) {
    QPainterPath path;
    path.addRoundedRect(bar, 10, 10);
    return path;
  }

  static void bubble(QPainter& painter, const QPointF& at, const QString& text) {
    const QRectF box(at, QSizeF(painter.fontMetrics().horizontalAdvance(text) + 28, 36));
    QPainterPath path;
    path.addRoundedRect(box, 14, 14);
    painter.fillPath(path, QColor(0xe6, 0xec, 0xf5));
    painter.setPen(QColor(0x22, 0x26, 0x2e));
    painter.drawText(box, Qt::AlignCenter, text);
  }

  static void chart(QPainter& painter, const QRectF& area) {
    painter.fillRect(area, Qt::white);
    painter.setPen(QPen(QColor(0xd0, 0xd5, 0xdd), 1));
    painter.drawRect(area);
    const qreal values[] = {0.3, 0.55, 0.42, 0.8, 0.65, 0.9, 0.7};
    const qreal step = area.width() / 8;
    for (int i = 0; i < 7; ++i) {
      const qreal h = values[i] * (area.height() - 20);
      painter.fillRect(
          QRectF(area.left() + step * (i + 0.6), area.bottom() - h - 10, step * 0.6, h),
          QColor::fromHsv(200 + i * 12, 170, 230));
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  applyProcessSettings();  // raster only: no OpenGL stack loaded for the stage's windows
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 2 && args[1] == QLatin1String("backdrop")) {
    Backdrop backdrop({QStringLiteral("Li Lei: the build is green again"),
                       QStringLiteral("Han Mei: great, shipping at 5"),
                       QStringLiteral("Li Lei: here is the chart from this morning:")});
    backdrop.show();
    return app.exec();
  }
  // The chat with what people share in one: a phone number, a card number, an e-mail address.
  if (args.size() == 2 && args[1] == QLatin1String("sharing")) {
    Backdrop backdrop({QStringLiteral("Han Mei: my new number is +86 139 8765 4321"),
                       QStringLiteral("Li Lei: refund to card 6222 0212 3456 7894 please"),
                       QStringLiteral("Han Mei: and the invoice to han.mei@example.com"),
                       QStringLiteral("Li Lei: done, here is the chart from this morning:")});
    backdrop.show();
    return app.exec();
  }
  if (args.size() == 2 && args[1] == QLatin1String("tallpage")) {
    shotest::TallPageWindow page(600, 360);
    page.show();
    return app.exec();
  }
  if (args.size() == 3 && args[1] == QLatin1String("grab")) {
    return shotest::grabScreen().save(args[2], "PNG") ? 0 : 1;
  }
  std::fputs("usage: shotengine-stage backdrop | sharing | tallpage | grab OUT.png\n", stderr);
  return 2;
}
