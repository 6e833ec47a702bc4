#ifndef SHOTENGINE_OCRTUNING_H
#define SHOTENGINE_OCRTUNING_H

#include <QSize>
#include <QString>
#include <QVector>

// What makes a screenshot read well by Tesseract, and its output read well by a person.
namespace shotengine::ocr {

// The most pixels one recognition works on: 16 Mpx (4096 x 4096, about two 4K screens). It bounds
// the memory of a reading and the time of its steps that cannot be stopped part-way (scaling and
// the layout analysis).
constexpr qint64 kPixelBudget = 4096 * 4096;
// Tesseract's page coordinates are 16-bit: no side may be longer.
constexpr int kLongestSide = 32767;

// The largest scale at which a picture of this size stays within the budget and the longest
// side; below 1 for a picture that is already larger.
double budgetScale(const QSize& size);

// The scale at which to read a picture of this size whose text lines are this tall (pixels, as
// the layout analysis found them). Lines shorter than 12 pixels are enlarged to about 16, at most
// three times: the recogniser misreads them at their own size (at 10 pixels about one Chinese
// character in six), while from 12 pixels up enlarging only costs time. No lines found: not
// enlarged. Never beyond budgetScale(), so a picture above the budget is shrunk to it.
double readingScale(const QSize& size, QVector<int> lineHeights);

// The size a picture of this size has at scale: each side rounded down, at least one pixel.
QSize scaledSize(const QSize& size, double scale);

// The recogniser's text tidied for the reader: no spaces between two CJK characters (the
// recogniser puts one between every glyph), no trailing spaces, at most one blank line in a row,
// no blank lines at either end.
QString tidyText(const QString& text);

}  // namespace shotengine::ocr

#endif  // SHOTENGINE_OCRTUNING_H
