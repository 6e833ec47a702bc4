#ifndef SHOTENGINE_TEST_WIDGETS_H
#define SHOTENGINE_TEST_WIDGETS_H

class QWidget;

// The first visible widget of the class (its full name, e.g. "shotengine::EditorView") among the
// visible top-level windows and their children; nullptr when none shows.
QWidget* visibleWidget(const char* className);

#endif  // SHOTENGINE_TEST_WIDGETS_H
