#ifndef SHOTENGINE_TEST_XORGDUMMY_H
#define SHOTENGINE_TEST_XORGDUMMY_H

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace shotest {

// A process that gets `signal` when the thread that started it ends (a parent-death signal): a
// test that crashes or is killed leaves none of its servers or helpers behind.
class DependentProcess : public QProcess {
 public:
  explicit DependentProcess(int signal);

 protected:
  void setupChildProcess() override;

 private:
  int signal_;
};

// One monitor: its rectangle on the root window (X pixels, which are device pixels) and the
// scale factor Qt is given for it.
struct Monitor {
  QRect rect;
  qreal scale = 1;
};

// Monitors in output order, DUMMY0 first. Written as text (for a child process's environment)
// as "1280x720+0+300@1;1600x1020+1280+0@2*": size, position, scale, and "*" on the primary
// (the first one when none is marked).
struct MonitorLayout {
  QList<Monitor> monitors;
  int primary = 0;

  static MonitorLayout parse(const QString& text);
  QString toString() const;
  // The output that shows monitor `index`.
  static QString outputName(int index);
  // QT_SCREEN_SCALE_FACTORS for the layout, by output name.
  QString scaleFactors() const;
  // The bounding box of the monitors, and the root pixels that some monitor shows.
  QRect bounds() const;
  QRegion shown() const;
};

// Sets the monitors of the X server at `display` with xrandr: a mode of each monitor's size on
// its output (made from `cvt` when the driver has none), placed at its position, the primary
// marked, every other output off and the root as large as the bounding box; then the full
// probe that Qt needs to see every monitor, and a wait until the server reports them. False,
// with a warning saying why, when a step fails.
bool applyLayout(const QString& display, const MonitorLayout& layout);

// An X server with several monitors and no hardware: Xorg with the dummy video driver, started
// on a free display with a configuration of its own in a temporary folder, its own log file
// and a large virtual size for the monitors that applyLayout() makes. Needs root. The server
// ends with this object, and with this process should it die first (DependentProcess).
class XorgDummy {
 public:
  XorgDummy();
  ~XorgDummy();
  XorgDummy(const XorgDummy&) = delete;
  XorgDummy& operator=(const XorgDummy&) = delete;

  // Starts the server and waits until it takes connections; false with a warning (and the end
  // of its log) when it does not.
  bool start();
  void stop();
  // ":N" once started.
  QString display() const { return display_; }
  // The log file of the server.
  QString logPath() const;
  // An environment for a Qt program on this server with the layout's scale factors.
  QProcessEnvironment environment(const MonitorLayout& layout) const;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<DependentProcess> server_;
  QString display_;
};

}  // namespace shotest

#endif  // SHOTENGINE_TEST_XORGDUMMY_H
