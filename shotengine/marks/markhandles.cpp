/*
 * Places the handles of a box, finds the one under a point, and works out the box or pointer shape
 * that follows from it. The functions keep no state. An index found by at() in the list from
 * ofBox() is also a BoxHandle value, so the order of that list and of the enum must stay the same.
 */
#include "marks/markhandles.h"

#include <QtMath>

#include <cmath>

namespace shotengine {
namespace markhandles {

QList<QPointF> ofBox(const QRectF& box) {
  const QPointF centre = box.center();
  return {
      box.topLeft(),     {centre.x(), box.top()},    box.topRight(),   {box.right(), centre.y()},
      box.bottomRight(), {centre.x(), box.bottom()}, box.bottomLeft(), {box.left(), centre.y()}};
}

int at(const QList<QPointF>& handles, const QPointF& point, qreal tolerance) {
  for (int i = 0; i < handles.size(); ++i) {
    const QPointF offset = point - handles.at(i);
    // The reach is a square, edges included. Where handles of a tiny box overlap, the lowest index
    // wins.
    if (qAbs(offset.x()) <= tolerance && qAbs(offset.y()) <= tolerance) {
      return i;
    }
  }
  return -1;
}

QRectF resizedBox(const QRectF& box, BoxHandle handle, const QPointF& delta) {
  qreal left = box.left();
  qreal top = box.top();
  qreal right = box.right();
  qreal bottom = box.bottom();
  // A corner passes one horizontal and one vertical test, so it moves two edges; a middle handle
  // moves one.
  if (handle == TopLeft || handle == Left || handle == BottomLeft) {
    left += delta.x();
  }
  if (handle == TopRight || handle == Right || handle == BottomRight) {
    right += delta.x();
  }
  if (handle == TopLeft || handle == Top || handle == TopRight) {
    top += delta.y();
  }
  if (handle == BottomLeft || handle == Bottom || handle == BottomRight) {
    bottom += delta.y();
  }
  // Dragging Left by 15 on a box from 10 to 20 gives left 25 and right 20, turned into 20 to 25.
  return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

Qt::CursorShape boxCursor(BoxHandle handle) {
  switch (handle) {
    case TopLeft:
    case BottomRight:
      return Qt::SizeFDiagCursor;
    case TopRight:
    case BottomLeft:
      return Qt::SizeBDiagCursor;
    case Top:
    case Bottom:
      return Qt::SizeVerCursor;
    case Left:
    case Right:
      break;
  }
  return Qt::SizeHorCursor;
}

Qt::CursorShape lineCursor(const QLineF& line) {
  // The angle counts counter-clockwise with y up; a line and its reverse take the same shape.
  const qreal angle = std::fmod(line.angle(), 180.0);
  // A line at 225 degrees folds to 45 and takes the rising diagonal.
  if (angle < 22.5 || angle >= 157.5) {
    return Qt::SizeHorCursor;
  }
  if (angle < 67.5) {
    return Qt::SizeBDiagCursor;
  }
  return angle < 112.5 ? Qt::SizeVerCursor : Qt::SizeFDiagCursor;
}

}  // namespace markhandles
}  // namespace shotengine
