/*
 * Finds widgets of the running application by class name and prepares them for input from xdotool.
 * editorWindow(), toolbar() and toolbarButtonWithTip() all rest on visibleWidget(), so they find
 * nothing while the widget is hidden. waitForKeyboard() then holds a test back until keys sent
 * through the X server would land in the window.
 */
#include "widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLatin1String>
#include <QTest>
#include <QWidget>

#include <optional>

#include "xdo.h"

namespace {

bool isA(const QWidget* widget, const char* className) {
  // Compares the exact class name, so a subclass with its own meta-object does not match the name
  // of its base.
  return QLatin1String(widget->metaObject()->className()) == QLatin1String(className);
}

}  // namespace

QWidget* visibleWidget(const char* className) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) {
      continue;
    }
    if (isA(top, className)) {
      return top;
    }
    for (QWidget* child : top->findChildren<QWidget*>()) {
      if (child->isVisible() && isA(child, className)) {
        return child;
      }
    }
  }
  return nullptr;
}

QWidget* editorWindow() {
  return visibleWidget("shotengine::EditorView");
}

QWidget* toolbar() {
  return visibleWidget("shotengine::EditorToolbar");
}

QAbstractButton* toolbarButtonWithTip(const QString& tip) {
  QWidget* bar = toolbar();
  if (!bar) {
    return nullptr;
  }
  for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
    if (button->toolTip() == tip) {
      return button;
    }
  }
  return nullptr;
}

bool waitForKeyboard(QWidget* window, int timeoutMs) {
  if (!window || !QTest::qWaitForWindowExposed(window, timeoutMs)) {
    return false;
  }
  const auto focused = [window] {
    const std::optional<QByteArray> focus =
        shotest::xdo::output({QStringLiteral("getwindowfocus")});
    // xdotool prints the id as decimal text with a newline; text that is no number becomes 0,
    // which matches no window.
    return focus && focus->trimmed().toULongLong() == window->winId();
  };
  return QTest::qWaitFor([&] { return window->isActiveWindow() && focused(); }, timeoutMs);
}

QPoint devicePosition(QWidget* widget) {
  return widget->mapToGlobal(widget->rect().center()) * widget->devicePixelRatioF();
}
