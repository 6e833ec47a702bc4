#include "widgets.h"

#include <QApplication>
#include <QLatin1String>
#include <QWidget>

namespace {

bool isA(const QWidget* widget, const char* className) {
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
