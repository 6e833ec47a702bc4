#ifndef SHOTENGINE_TEST_WIDGETS_H
#define SHOTENGINE_TEST_WIDGETS_H

#include <QPoint>

class QAbstractButton;
class QString;
class QWidget;

// The first visible widget of the class (its full name, e.g. "shotengine::EditorView") among the
// visible top-level windows and their children; nullptr when none shows.
QWidget* visibleWidget(const char* className);

// The capture editor's window and its toolbar as they show; nullptr when they do not.
QWidget* editorWindow();
QWidget* toolbar();

// The toolbar's button with the tooltip `tip`; nullptr when there is none.
QAbstractButton* toolbarButtonWithTip(const QString& tip);

// Waits until keys typed now reach `window`: it is exposed, Qt counts it active, and the X
// server's input focus, where it sends the keys of xdotool, is on it. False after `timeoutMs`.
bool waitForKeyboard(QWidget* window, int timeoutMs);

// A widget's centre in X (device) pixels, where xdotool points.
QPoint devicePosition(QWidget* widget);

#endif  // SHOTENGINE_TEST_WIDGETS_H
