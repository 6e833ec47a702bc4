#ifndef SHOTENGINE_EDITORPINNING_H
#define SHOTENGINE_EDITORPINNING_H

#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QPoint>
#include <QRect>

#include "core/desktoplayout.h"
#include "pin/pinboard.h"

namespace shotengine {

class CaptureEditor;

// Pinning as the capture editor offers it. The pin command (Ctrl+T, the pin icon) finishes the
// capture as Done with "pinned": true in the extra object; once the capture is written, the
// engine hands the result back and a pinned window opens at the selection's place. The first
// toolbar of the process announces where the pin button is, for the messenger's guide.
class EditorPinning : public QObject {
  Q_OBJECT

 public:
  explicit EditorPinning(QObject* parent = nullptr);

  // Wires the pin command and the toolbar of an editor that is about to open.
  void attach(CaptureEditor* editor);
  // After a capture ended as Done with extra: pins it when extra asks for it.
  void pinIfAsked(const QImage& image, const QRect& desktopRect, const QJsonObject& extra);

 signals:
  // The pin button's centre (global, logical) and the side of it where a guide bubble fits
  // (a GuideSide value); once per process.
  void pinButtonShown(const QPoint& point, unsigned int side);

 private:
  void announce(CaptureEditor* editor);

  PinBoard pins;
  DesktopLayout layout;
  bool announced = false;
};

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORPINNING_H
