/*
 * Drives the pointer and the keyboard by running xdotool, one process per call. The input
 * functions build an argument list and hand it to run(), which keeps just the success of output();
 * pointer() parses the text instead. A drag or click chains several xdotool commands in one list,
 * so a single process performs the whole gesture.
 */
#include "xdo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QProcess>

namespace shotest {
namespace xdo {
namespace {

constexpr int kTimeoutMs = 30000;
constexpr int kDragSteps = 8;

QStringList at(const QPoint& point) {
  return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

}  // namespace

std::optional<QByteArray> output(const QStringList& args) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), args);
  QElapsedTimer clock;
  clock.start();
  // Short waits with this process's events handled between them: the windows under test must
  // keep answering the X server while xdotool talks to it.
  while (xdotool.state() != QProcess::NotRunning && clock.elapsed() < kTimeoutMs) {
    // Returns early once xdotool ends; the 10 ms limit bounds how long this process's own events
    // have to wait.
    xdotool.waitForFinished(10);
    QCoreApplication::processEvents();
  }
  // After a timeout the state is still running, so the call counts as failed, and the QProcess
  // destructor kills the process.
  const bool ok = xdotool.state() == QProcess::NotRunning &&
                  xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
  if (!ok) {
    qWarning() << "xdotool" << args << "failed:" << xdotool.errorString()
               << xdotool.readAllStandardError();
    return std::nullopt;
  }
  return xdotool.readAllStandardOutput();
}

bool run(const QStringList& args) {
  return output(args).has_value();
}

std::optional<QPoint> pointer() {
  const std::optional<QByteArray> shell =
      output({QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
  if (!shell) {
    return std::nullopt;
  }
  // Lines of NAME=VALUE: X, Y, SCREEN, WINDOW.
  QPoint at;
  // Counts the coordinates seen, so output that lacks one gives nothing instead of a point with a
  // 0 in it.
  int found = 0;
  for (const QByteArray& line : shell->split('\n')) {
    if (line.startsWith("X=")) {
      at.setX(line.mid(2).toInt());
      ++found;
    } else if (line.startsWith("Y=")) {
      at.setY(line.mid(2).toInt());
      ++found;
    }
  }
  return found == 2 ? std::optional<QPoint>(at) : std::nullopt;
}

bool moveTo(const QPoint& point) {
  return run(at(point));
}

namespace {

// Presses the left button at `from`, moves in steps to `to` and releases it there.
QStringList dragArgs(const QPoint& from, const QPoint& to) {
  QStringList args = at(from);
  args << QStringLiteral("mousedown") << QStringLiteral("1");
  for (int step = 1; step <= kDragSteps; ++step) {
    // Multiplies before dividing, so the last step lands exactly on `to`. A drag of 100 pixels
    // goes to 13 first (12.5 rounded) and to 100 at step 8.
    args << at(from + (to - from) * step / kDragSteps);
  }
  args << QStringLiteral("mouseup") << QStringLiteral("1");
  return args;
}

}  // namespace

bool drag(const QPoint& from, const QPoint& to) {
  return run(dragArgs(from, to));
}

bool dragHolding(const QString& key, const QPoint& from, const QPoint& to) {
  return run(QStringList{QStringLiteral("keydown"), key} + dragArgs(from, to) +
             QStringList{QStringLiteral("keyup"), key});
}

bool click(const QPoint& point, int button) {
  return run(at(point) << QStringLiteral("click") << QString::number(button));
}

bool doubleClick(const QPoint& point) {
  return run(at(point) << QStringLiteral("click") << QStringLiteral("--repeat")
                       << QStringLiteral("2") << QStringLiteral("--delay") << QStringLiteral("60")
                       << QStringLiteral("1"));
}

bool key(const QString& keys) {
  // Each name becomes an argument of its own: "Right shift+Down" presses Right, then the chord
  // shift+Down.
  return run(QStringList{QStringLiteral("key")} + keys.split(QLatin1Char(' ')));
}

bool type(const QString& text) {
  return run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool wheel(int notches) {
  // X reports the wheel as buttons, 4 for up and 5 for down, with one click per notch: -3 clicks
  // button 5 three times.
  const QString button = notches > 0 ? QStringLiteral("4") : QStringLiteral("5");
  return run({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(qAbs(notches)),
              button});
}

}  // namespace xdo
}  // namespace shotest
