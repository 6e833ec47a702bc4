#ifndef SHOTENGINE_OCRTUNING_H
#define SHOTENGINE_OCRTUNING_H

#include <QImage>
#include <QString>
#include <QVector>

// What makes a screenshot read well by Tesseract, and its output read well by a person.
namespace shotengine::ocr {

// 8-bit grey, enlarged by scale (1 keeps the size).
QImage greyScaled(const QImage& capture, double scale);

// How much to enlarge a capture whose text lines are this tall (pixels, as the layout analysis
// found them): screen text is often far smaller than the print the recogniser was trained on,
// and it reads small lines much better once they are about 28 pixels tall. Never shrinks;
// enlarges at most three times. With no lines found, doubles, since the text may have been too
// small to be found at all.
double enlargementFor(QVector<int> lineHeights);

// The recogniser's text tidied for the reader: no spaces between two CJK characters (the
// recogniser puts one between every glyph), no trailing spaces, at most one blank line in a row,
// no blank lines at either end.
QString tidyText(const QString& text);

}  // namespace shotengine::ocr

#endif  // SHOTENGINE_OCRTUNING_H
