#ifndef SHOTENGINE_MARK_H
#define SHOTENGINE_MARK_H

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>

#include <memory>

class QPainter;

namespace shotengine {

// The marking tools of the capture editor, each on its own key (marks/tooltable.h describes
// each).
enum class ToolKind { Rectangle, Oval, Arrow, Line, Brush, Mosaic, Text, Step, Highlighter };

// What the tool's second toolbar row sets. The size is in device pixels: the stroke width of the
// shape tools, the brush and the highlighter, the block size of the mosaic, the pixel size of the
// text's font; a step's circle grows with it. `filled` fills the rectangle and the oval;
// `outlinedHead` draws the arrow's head as two strokes instead of a solid triangle; `area` makes
// the mosaic cover a dragged rectangle instead of following the pointer.
struct ToolStyle {
  QColor color = QColor(0xf5, 0x22, 0x2d);
  int size = 4;
  bool filled = false;
  bool outlinedHead = false;
  bool area = false;

  bool operator==(const ToolStyle& other) const {
    return color == other.color && size == other.size && filled == other.filled &&
           outlinedHead == other.outlinedHead && area == other.area;
  }
};

// One mark on the frozen desktop. Every coordinate is a device pixel of the frozen virtual
// desktop picture (its own pixel grid, origin at the picture's top-left), so painting a mark with
// an untransformed painter onto that picture gives exactly what the capture holds. The editor
// clips to the selection before it calls paint().
class Mark {
 public:
  virtual ~Mark() = default;

  // The pointer gestures that draw the mark: one press, any number of moves, one release.
  // Shift held while moving constrains shapes (square, circle, 45-degree arrow).
  virtual void press(const QPointF& point) = 0;
  virtual void move(const QPointF& point, Qt::KeyboardModifiers modifiers) = 0;
  virtual void release(const QPointF& point) = 0;

  virtual void paint(QPainter& painter) const = 0;
  // Every pixel paint() may touch lies inside this rectangle.
  virtual QRectF boundingRect() const = 0;
  // True when the gestures left nothing to keep (a click without a drag, an empty text).
  virtual bool isEmpty() const = 0;

  // Editing a finished mark: a copy of it (the undo stack keeps the original), and a move by
  // `delta` device pixels.
  virtual std::unique_ptr<Mark> clone() const = 0;
  virtual void translate(const QPointF& delta) = 0;

  // The tool that draws this kind of mark.
  virtual ToolKind kind() const = 0;
  // The style the mark is drawn in, and a new one for it (the mosaic's size is its block size;
  // what a kind does not use is kept and ignored).
  virtual ToolStyle style() const = 0;
  virtual void setStyle(const ToolStyle& style) = 0;
  // The points that reshape the mark (see markhandles.h), in device pixels; none for a mark that
  // only moves.
  virtual QList<QPointF> handles() const { return {}; }
  // A copy of the mark with handle `index` dragged by `delta` device pixels.
  virtual std::unique_ptr<Mark> reshaped(int index, const QPointF& delta) const;
};

// A mark that keeps its style as it was given: every kind but the text, which keeps its font.
class StyledMark : public Mark {
 public:
  explicit StyledMark(const ToolStyle& style) : style_(style) {}

  ToolStyle style() const override { return style_; }
  void setStyle(const ToolStyle& style) override { style_ = style; }

 protected:
  // The style's size as a pen's width in device pixels, at least one.
  int penWidth() const { return qMax(1, style_.size); }

 private:
  ToolStyle style_;
};

class MosaicJitter;

// A new mark of the given kind (its row of marks/tooltable.h makes it). The mosaic reads the frozen
// picture under its stroke (the picture must outlive the mark) and shifts its grid and colours by
// the capture's `jitter`. A text mark starts empty; the editor sets its text and its top-left
// corner through TextMark (marks/textmark.h) once typing is committed.
std::unique_ptr<Mark> createMark(ToolKind kind,
                                 const ToolStyle& style,
                                 const QImage& frozen,
                                 const MosaicJitter& jitter);

}  // namespace shotengine

#endif  // SHOTENGINE_MARK_H
