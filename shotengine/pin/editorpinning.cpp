#include "pin/editorpinning.h"

#include <QGuiApplication>
#include <QScreen>

#include "editor/captureeditor.h"
#include "pin/pinguide.h"

namespace shotengine {

namespace {

const QString kPinned = QStringLiteral("pinned");

}  // namespace

EditorPinning::EditorPinning(QObject* parent) : QObject(parent) {}

void EditorPinning::attach(CaptureEditor* editor) {
  layout = editor->desktop().layout();
  connect(editor, &CaptureEditor::pinRequested, editor, [editor] {
    editor->finish(QJsonObject{{kPinned, true}});
  });
  connect(editor, &CaptureEditor::toolbarShown, this, [this, editor] { announce(editor); });
}

void EditorPinning::pinIfAsked(const QImage& image,
                               const QRect& desktopRect,
                               const QJsonObject& extra) {
  if (extra.value(kPinned).toBool()) {
    // The capture may be a view of the whole frozen desktop; the pin keeps only its own pixels.
    pins.pin(image.copy(), pinPlace(layout, desktopRect));
  }
}

void EditorPinning::announce(CaptureEditor* editor) {
  const QPoint button = editor->pinButtonGlobalPos();
  if (announced || button.isNull()) {
    return;
  }
  announced = true;
  const QScreen* screen = QGuiApplication::screenAt(button);
  const QRect area = screen ? screen->geometry() : QRect(button, QSize(1, 1));
  emit pinButtonShown(button, static_cast<unsigned int>(guideSide(button, area)));
}

}  // namespace shotengine
