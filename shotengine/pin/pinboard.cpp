/*
 * Tracks the open pinned windows: pin() adds one, its destroyed signal takes it out through
 * forget(), and destroyAll() deletes whatever is left at quit or with the board.
 */
#include "pin/pinboard.h"

#include <QCoreApplication>

#include <utility>

#include "pin/pinwindow.h"

namespace shotengine {

PinBoard::PinBoard(QObject* parent) : QObject(parent) {
  // Widgets must be gone before the application object is; a board may live longer than it.
  if (QCoreApplication::instance()) {
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &PinBoard::destroyAll);
  }
}

PinBoard::~PinBoard() {
  destroyAll();
}

PinWindow* PinBoard::pin(QImage picture, const QPoint& position) {
  auto* window = new PinWindow(std::move(picture), position);
  open << window;
  connect(window, &QObject::destroyed, this, &PinBoard::forget);
  connect(window, &PinWindow::closeAllRequested, this, &PinBoard::closeAll);
  window->show();
  if (!guideShown) {
    guideShown = true;
    window->showGuide();
  }
  return window;
}

QList<PinWindow*> PinBoard::windows() const {
  return open;
}

void PinBoard::closeAll() {
  // Runs over a copy, so a window that leaves the list through forget() can't upset the loop.
  for (PinWindow* window : QList<PinWindow*>(open)) {
    window->close();
  }
}

void PinBoard::forget(QObject* window) {
  // The window's own destructor has already run here, so the pointer serves only for comparison.
  open.removeOne(static_cast<PinWindow*>(window));
}

void PinBoard::destroyAll() {
  // Emptying the list and disconnecting first keeps forget() from being called back during the
  // deletes; a second call finds nothing to do.
  for (PinWindow* window : std::exchange(open, {})) {
    disconnect(window, nullptr, this, nullptr);
    delete window;
  }
}

}  // namespace shotengine
