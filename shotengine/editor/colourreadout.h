#ifndef SHOTENGINE_COLOURREADOUT_H
#define SHOTENGINE_COLOURREADOUT_H

#include <QColor>
#include <QString>

namespace shotengine {

// The colour picker's text under the magnifier: the pixel's colour as HEX ("#F5222D") or as RGB
// ("245, 34, 45"). Shift switches between the two; C copies the text shown.
class ColourReadout {
 public:
  enum Format { Hex, Rgb };

  Format format() const { return format_; }
  void toggle() { format_ = format_ == Hex ? Rgb : Hex; }
  QString text(const QColor& colour) const { return text(colour, format_); }
  static QString text(const QColor& colour, Format format);

 private:
  Format format_ = Hex;
};

}  // namespace shotengine

#endif  // SHOTENGINE_COLOURREADOUT_H
