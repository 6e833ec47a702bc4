#include "editor/markpicture.h"

#include <QPainter>

#include "core/imageview.h"
#include "core/look.h"
#include "editor/markeditor.h"

namespace shotengine {

QImage renderRegion(const QImage& picture, const QRect& rect, const MarkEditor& marks) {
  if (rect.isEmpty()) {
    return QImage();
  }
  // Without marks the picture's pixels are written as they are, with no copy of them.
  QImage image = viewOf(picture, rect);
  if (marks.marks().count() == 0 && !marks.drawing()) {
    return image;
  }
  QPainter painter(&image);
  painter.translate(-rect.topLeft());
  painter.setClipRect(rect);
  marks.marks().paint(painter, marks.drawing());
  painter.end();
  return image;
}

void paintEditedMarks(QPainter& painter, const MarkEditor& marks, const QRegion& exposed) {
  marks.marks().paint(painter, marks.drawing(), marks.hiddenText(), exposed);
  const std::optional<int> index = marks.chosen();
  if (!index) {
    return;
  }
  const Mark& chosen = marks.marks().at(*index);
  painter.save();
  QPen frame(look::kAccent, 1, Qt::DashLine);
  frame.setCosmetic(true);
  painter.setPen(frame);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(chosen.boundingRect());
  // The painter counts device pixels: the handles are as large as the region's on the screen.
  const qreal ratio = 1 / painter.worldTransform().m11();
  for (const QPointF& centre : chosen.handles()) {
    look::paintHandle(painter, centre, ratio);
  }
  painter.restore();
}

}  // namespace shotengine
