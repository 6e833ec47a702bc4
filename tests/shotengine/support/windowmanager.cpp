#include "windowmanager.h"

#include <QTest>

#include <csignal>

namespace shotest {
namespace {

constexpr int kTimeoutMs = 20000;

// Whether a window manager has named its check window on the root (EWMH), read with xprop.
bool managerRuns() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
  return xprop.waitForFinished(kTimeoutMs) && xprop.readAllStandardOutput().contains("window id #");
}

}  // namespace

WindowManager::WindowManager() = default;

WindowManager::~WindowManager() {
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->terminate();
    if (!process_->waitForFinished(kTimeoutMs)) {
      process_->kill();
      process_->waitForFinished(kTimeoutMs);
    }
  }
}

bool WindowManager::start() {
  // A manager that ran before may have left its check window's name on the root.
  QProcess::execute(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-remove"),
                                              QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
  process_ = std::make_unique<DependentProcess>(SIGTERM);
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
  if (!process_->waitForStarted(kTimeoutMs)) {
    qWarning("window manager: openbox did not start: %s", qPrintable(process_->errorString()));
    return false;
  }
  if (!QTest::qWaitFor([this] { return managerRuns() || process_->state() != QProcess::Running; },
                       kTimeoutMs) ||
      process_->state() != QProcess::Running) {
    qWarning("window manager: openbox did not take the screen");
    return false;
  }
  return true;
}

}  // namespace shotest
