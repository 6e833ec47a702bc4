#ifndef SHOTENGINE_MARKPICTURE_H
#define SHOTENGINE_MARKPICTURE_H

#include <QImage>
#include <QRect>
#include <QRegion>

class QPainter;

namespace shotengine {

class MarkEditor;

// The part `rect` of `picture` as a capture holds it: with the marks of `marks`, the one being
// drawn included, at device resolution, clipped to it. Without marks it is a view of the
// picture's pixels, no copy of them; `picture` never changes. Null for an empty `rect`.
QImage renderRegion(const QImage& picture, const QRect& rect, const MarkEditor& marks);

// The marks as the editor's windows show them over the picture (`painter` in picture pixels): a
// text being typed again hidden, and the chosen mark's bounds dashed with its handles, which only
// the windows show, never the capture. Only the marks that touch `exposed` (picture pixels) are
// painted: the painter is clipped to it, so the others would paint nothing.
void paintEditedMarks(QPainter& painter, const MarkEditor& marks, const QRegion& exposed);

}  // namespace shotengine

#endif  // SHOTENGINE_MARKPICTURE_H
