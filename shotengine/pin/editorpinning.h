#ifndef SHOTENGINE_EDITORPINNING_H
#define SHOTENGINE_EDITORPINNING_H

#include <QObject>
#include <QPoint>
#include <QPointer>

#include "core/desktoplayout.h"
#include "editor/editorfeature.h"
#include "pin/pinboard.h"

namespace shotengine {

class CaptureEditor;

// Pinning as the capture editor offers it. The pin command (Ctrl+T, the pin icon) finishes the
// capture as Done with `pinned` set; once the capture is written, the engine hands the result
// back and a pinned window opens at the selection's place. The first toolbar of the process
// announces where the pin button is, for the messenger's guide. One object serves the editors
// one after another, and keeps their pins.
class EditorPinning : public QObject, public EditorFeature {
  Q_OBJECT

 public:
  explicit EditorPinning(QObject* parent = nullptr);

  // Offers the pin command on an editor that is about to open.
  void attach(CaptureEditor* editor);
  // After a capture ended as Done and was written: pins it when the pin command finished it.
  void pinIfAsked(const DoneResult& done);

  // EditorFeature.
  EditorToolbar::Command command() const override { return EditorToolbar::Pin; }
  void carryOut() override;
  void addTo(DoneResult& done) const override;

 signals:
  // The pin button's centre (global, logical) and the side of it where a guide bubble fits
  // (a GuideSide value); once per process.
  void pinButtonShown(const QPoint& point, unsigned int side);

 private:
  void announce();

  PinBoard pins;
  DesktopLayout layout;
  QPointer<CaptureEditor> editor;
  // While the pin command finishes the editor.
  bool pinning = false;
  bool announced = false;
};

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORPINNING_H
