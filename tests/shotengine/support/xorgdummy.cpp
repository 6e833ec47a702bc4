#include "xorgdummy.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <algorithm>

#include <signal.h>
#include <sys/prctl.h>

namespace shotest {
namespace {

constexpr int kTimeoutMs = 30000;

// The dummy driver's frame buffer holds the root at its largest (7680 x 4320 at 32 bits, with
// room to spare); xrandr --fb then sizes the root to each layout.
const char kConfig[] = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 160000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 7680 4320
  EndSubSection
EndSection
)";

// Runs a command to its end; its standard output in `output`. False with a warning on failure.
bool runTool(const QString& display,
             const QString& program,
             const QStringList& args,
             QString* output = nullptr) {
  QProcess process;
  if (!display.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(env);
  }
  process.start(program, args);
  const bool ok = process.waitForFinished(kTimeoutMs) &&
                  process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  if (output) {
    *output = QString::fromLocal8Bit(process.readAllStandardOutput());
  }
  if (!ok) {
    qWarning().noquote() << program << args.join(QLatin1Char(' '))
                         << "failed:" << process.errorString() << process.readAllStandardError();
  }
  return ok;
}

bool xrandr(const QString& display, const QStringList& args, QString* output = nullptr) {
  return runTool(display, QStringLiteral("xrandr"), args, output);
}

// The modes each output offers, from `xrandr --query`, and the outputs that are on.
struct Outputs {
  QHash<QString, QSet<QString>> modes;
  QSet<QString> active;
};

Outputs queryOutputs(const QString& display) {
  Outputs outputs;
  QString text;
  if (!xrandr(display, {QStringLiteral("--query")}, &text)) {
    return outputs;
  }
  static const QRegularExpression header(
      QStringLiteral(R"(^(\S+) (?:dis)?connected(?: primary)?(?: (\d+x\d+\+\d+\+\d+))?)"));
  static const QRegularExpression mode(QStringLiteral(R"(^\s+(\S+)\s)"));
  QString output;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch head = header.match(line);
    if (head.hasMatch()) {
      output = head.captured(1);
      outputs.modes[output];
      if (!head.captured(2).isEmpty()) {
        outputs.active.insert(output);
      }
      continue;
    }
    const QRegularExpressionMatch entry = mode.match(line);
    if (entry.hasMatch() && !output.isEmpty()) {
      outputs.modes[output].insert(entry.captured(1));
    }
  }
  return outputs;
}

// A mode of `size` on `output`: the driver's own when it has one, otherwise one made from the
// timings `cvt` gives. CVT rounds the width to a multiple of 8 (1366 becomes 1368), so the
// width is set back to the one asked for; the dummy driver shows any width.
QString modeFor(const QString& display,
                const Outputs& outputs,
                const QString& output,
                const QSize& size) {
  const QString plain = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
  if (outputs.modes.value(output).contains(plain)) {
    return plain;
  }
  const QString name = plain + QStringLiteral("_60.00");
  if (outputs.modes.value(output).contains(name)) {
    return name;
  }
  QString text;
  if (!runTool(
          QString(), QStringLiteral("cvt"),
          {QString::number(size.width()), QString::number(size.height()), QStringLiteral("60")},
          &text)) {
    return QString();
  }
  static const QRegularExpression modeline(QStringLiteral(R"(Modeline\s+"[^"]*"\s+(.*))"));
  const QRegularExpressionMatch match = modeline.match(text);
  if (!match.hasMatch()) {
    qWarning() << "no modeline from cvt:" << text;
    return QString();
  }
  QStringList timings = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  timings[1] = QString::number(size.width());
  // The mode may exist from an earlier layout, on another output.
  const bool known =
      std::any_of(outputs.modes.begin(), outputs.modes.end(),
                  [&name](const QSet<QString>& modes) { return modes.contains(name); });
  if (!known && !xrandr(display, QStringList{QStringLiteral("--newmode"), name} + timings)) {
    return QString();
  }
  if (!xrandr(display, {QStringLiteral("--addmode"), output, name})) {
    return QString();
  }
  return name;
}

// The monitors the server reports, by name, from `xrandr --listmonitors`.
QHash<QString, QRect> reportedMonitors(const QString& display) {
  QHash<QString, QRect> monitors;
  QString text;
  if (!xrandr(display, {QStringLiteral("--listmonitors")}, &text)) {
    return monitors;
  }
  static const QRegularExpression line(
      QStringLiteral(R"(^\s*\d+: \S+ (\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+)\s+(\S+))"));
  for (const QString& entry : text.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch match = line.match(entry);
    if (match.hasMatch()) {
      monitors.insert(match.captured(5),
                      QRect(match.captured(3).toInt(), match.captured(4).toInt(),
                            match.captured(1).toInt(), match.captured(2).toInt()));
    }
  }
  return monitors;
}

}  // namespace

DependentProcess::DependentProcess(int signal) : signal_(signal) {}

void DependentProcess::setupChildProcess() {
  ::prctl(PR_SET_PDEATHSIG, signal_);
}

MonitorLayout MonitorLayout::parse(const QString& text) {
  static const QRegularExpression entry(
      QStringLiteral(R"(^(\d+)x(\d+)\+(-?\d+)\+(-?\d+)@([0-9.]+)(\*?)$)"));
  MonitorLayout layout;
  for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch match = entry.match(part.trimmed());
    if (!match.hasMatch()) {
      qWarning() << "not a monitor:" << part;
      return MonitorLayout();
    }
    if (!match.captured(6).isEmpty()) {
      layout.primary = layout.monitors.size();
    }
    layout.monitors << Monitor{QRect(match.captured(3).toInt(), match.captured(4).toInt(),
                                     match.captured(1).toInt(), match.captured(2).toInt()),
                               match.captured(5).toDouble()};
  }
  return layout;
}

QString MonitorLayout::toString() const {
  QStringList parts;
  for (int i = 0; i < monitors.size(); ++i) {
    const QRect& rect = monitors[i].rect;
    parts << QStringLiteral("%1x%2+%3+%4@%5%6")
                 .arg(rect.width())
                 .arg(rect.height())
                 .arg(rect.x())
                 .arg(rect.y())
                 .arg(monitors[i].scale)
                 .arg(i == primary ? QStringLiteral("*") : QString());
  }
  return parts.join(QLatin1Char(';'));
}

QString MonitorLayout::outputName(int index) {
  return QStringLiteral("DUMMY%1").arg(index);
}

QString MonitorLayout::scaleFactors() const {
  QStringList factors;
  for (int i = 0; i < monitors.size(); ++i) {
    factors << QStringLiteral("%1=%2").arg(outputName(i)).arg(monitors[i].scale);
  }
  return factors.join(QLatin1Char(';'));
}

QRect MonitorLayout::bounds() const {
  QRect box;
  for (const Monitor& monitor : monitors) {
    box |= monitor.rect;
  }
  return box;
}

QRegion MonitorLayout::shown() const {
  QRegion region;
  for (const Monitor& monitor : monitors) {
    region += monitor.rect;
  }
  return region;
}

bool applyLayout(const QString& display, const MonitorLayout& layout) {
  const Outputs outputs = queryOutputs(display);
  if (outputs.modes.isEmpty()) {
    return false;
  }
  // The root reaches from 0, 0 to the far corner of the monitors.
  const QRect box = layout.bounds();
  QStringList args{QStringLiteral("--fb"),
                   QStringLiteral("%1x%2").arg(box.right() + 1).arg(box.bottom() + 1)};
  QSet<QString> used;
  for (int i = 0; i < layout.monitors.size(); ++i) {
    const QString output = MonitorLayout::outputName(i);
    const QRect& rect = layout.monitors[i].rect;
    const QString mode = modeFor(display, outputs, output, rect.size());
    if (mode.isEmpty()) {
      return false;
    }
    used.insert(output);
    args << QStringLiteral("--output") << output << QStringLiteral("--mode") << mode
         << QStringLiteral("--pos") << QStringLiteral("%1x%2").arg(rect.x()).arg(rect.y())
         << QStringLiteral("--rotate") << QStringLiteral("normal");
    if (i == layout.primary) {
      args << QStringLiteral("--primary");
    }
  }
  for (const QString& output : outputs.active) {
    if (!used.contains(output)) {
      args << QStringLiteral("--output") << output << QStringLiteral("--off");
    }
  }
  // The full probe after the change: until then Qt's X11 plugin sees only the first monitor.
  if (!xrandr(display, args) || !xrandr(display, {})) {
    return false;
  }
  QHash<QString, QRect> expected;
  for (int i = 0; i < layout.monitors.size(); ++i) {
    expected.insert(MonitorLayout::outputName(i), layout.monitors[i].rect);
  }
  QDeadlineTimer deadline(kTimeoutMs);
  while (reportedMonitors(display) != expected) {
    if (deadline.hasExpired()) {
      qWarning() << "the server reports" << reportedMonitors(display) << "instead of" << expected;
      return false;
    }
    QThread::msleep(50);
  }
  return true;
}

XorgDummy::XorgDummy() = default;

XorgDummy::~XorgDummy() {
  stop();
}

QString XorgDummy::logPath() const {
  return dir_.filePath(QStringLiteral("Xorg.log"));
}

bool XorgDummy::start() {
  if (!dir_.isValid()) {
    qWarning() << "no temporary folder for the X server";
    return false;
  }
  const QString config = dir_.filePath(QStringLiteral("xorg.conf"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly) || file.write(kConfig) != qint64(sizeof(kConfig) - 1)) {
    qWarning() << "cannot write" << config;
    return false;
  }
  file.close();
  // An empty folder in place of the machine's xorg.conf.d, so only this configuration counts.
  QDir(dir_.path()).mkdir(QStringLiteral("conf.d"));
  // SIGTERM: the server removes its lock file and socket on the way out.
  server_ = std::make_unique<DependentProcess>(SIGTERM);
  server_->setStandardErrorFile(dir_.filePath(QStringLiteral("Xorg.stderr")));
  // -displayfd 1: the server picks a free display and writes its number to its standard output
  // once it takes connections. -sharevts with -keeptty and -novtswitch: no virtual terminal is
  // taken or switched to, so a developer's console stays as it is. No GLX: nothing here draws
  // with OpenGL, and the server starts faster without it.
  server_->start(QStringLiteral("Xorg"),
                 {QStringLiteral("-config"), config, QStringLiteral("-configdir"),
                  dir_.filePath(QStringLiteral("conf.d")), QStringLiteral("-logfile"), logPath(),
                  QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                  QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-sharevts"),
                  QStringLiteral("-keeptty"), QStringLiteral("-novtswitch"),
                  QStringLiteral("-extension"), QStringLiteral("GLX")});
  QDeadlineTimer deadline(kTimeoutMs);
  QByteArray number;
  while (!number.endsWith('\n') && !deadline.hasExpired() &&
         server_->state() != QProcess::NotRunning) {
    server_->waitForReadyRead(100);
    number += server_->readAllStandardOutput();
  }
  if (!number.endsWith('\n')) {
    QFile log(logPath());
    log.open(QIODevice::ReadOnly);
    qWarning().noquote() << "Xorg did not start:" << server_->errorString() << "\n"
                         << log.readAll().right(3000);
    stop();
    return false;
  }
  display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
  return true;
}

void XorgDummy::stop() {
  if (!server_) {
    return;
  }
  if (server_->state() != QProcess::NotRunning) {
    server_->terminate();
    if (!server_->waitForFinished(kTimeoutMs)) {
      server_->kill();
      server_->waitForFinished(kTimeoutMs);
    }
  }
  server_.reset();
  display_.clear();
}

QProcessEnvironment XorgDummy::environment(const MonitorLayout& layout) const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display_);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), layout.scaleFactors());
  env.remove(QStringLiteral("QT_SCALE_FACTOR"));
  env.remove(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"));
  return env;
}

}  // namespace shotest
