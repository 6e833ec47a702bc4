/*
 * Carries the pin command through to a pinned window: carryOut() finishes the capture, addTo()
 * marks its result, and pinIfAsked() opens the pin. attach() must come first, as it stores the
 * editor and the layout these steps use.
 */
#include "pin/editorpinning.h"

#include <QGuiApplication>
#include <QScreen>

#include "editor/captureeditor.h"
#include "editor/doneresult.h"
#include "pin/pinguide.h"

namespace shotengine {

EditorPinning::EditorPinning(QObject* parent) : QObject(parent) {}

void EditorPinning::attach(CaptureEditor* opened) {
  editor = opened;
  layout = opened->desktop().layout();
  opened->addFeature(this);
  connect(opened, &CaptureEditor::toolbarShown, this, &EditorPinning::announce);
}

void EditorPinning::carryOut() {
  // Raised only around finish(), so a result that addTo() fills in at another time is not marked
  // as pinned.
  pinning = true;
  editor->finish();
  pinning = false;
}

void EditorPinning::addTo(DoneResult& done) const {
  done.pinned = pinning;
}

void EditorPinning::pinIfAsked(const DoneResult& done) {
  if (done.pinned) {
    // The capture may be a view of the whole frozen desktop; the pin keeps only its own pixels.
    pins.pin(done.image.copy(), pinPlace(layout, done.onDesktop));
  }
}

void EditorPinning::announce() {
  const QPoint button = editor ? editor->pinButtonGlobalPos() : QPoint();
  // A null position does not use up the single announcement; a later toolbar can still make it.
  if (announced || button.isNull()) {
    return;
  }
  announced = true;
  const QScreen* screen = QGuiApplication::screenAt(button);
  const QRect area = screen ? screen->geometry() : QRect(button, QSize(1, 1));
  emit pinButtonShown(button, static_cast<unsigned int>(guideSide(button, area)));
}

}  // namespace shotengine
