#ifndef SHOTENGINE_OCRTUNING_H
#define SHOTENGINE_OCRTUNING_H

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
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
// the layout analysis found them). Lines of 12 pixels or fewer are enlarged to about 16, at most
// three times: the layout analysis drops lines of one small glyph ("是" at 12 pixels) and the
// recogniser misreads them at their own size (at 10 pixels about one Chinese character in six),
// while from 13 pixels up enlarging only costs time. No lines found: not
// enlarged. Never beyond budgetScale(), so a picture above the budget is shrunk to it.
double readingScale(const QSize& size, QVector<int> lineHeights);

// The size a picture of this size has at scale: each side rounded down, at least one pixel.
QSize scaledSize(const QSize& size, double scale);

// The background of a text line's picture from its histogram of grey levels (256 counts): the most
// frequent level (a flat fill; the edges of the glyphs spread over many levels).
int backgroundLevel(const QVector<int>& histogram);

// Whether a connected area of dark pixels with this bounding box can be the background of light
// text (a dark theme's panel, a coloured message or button) rather than a glyph: at least 24
// pixels each way, and, with this many of its pixels dark, filled to 70% or more. Glyphs, even bold
// ones, fill less of their box; a background is dark but for its text.
bool mayBeBackground(const QSize& box);
bool isDarkBackground(const QSize& box, qint64 darkPixels);

// One language's reading of a line: its text and the mean confidence (0 to 100) of its words.
struct LineReading {
  QString text;
  float confidence = 0;
};
// Whether a reading settles its line, so that the other languages need not be tried (reading a
// line in Chinese as well cost twice what English alone does): a confidence of 85 or more over
// three words or more. English lines read in English at 86 to 96 and Chinese lines read in
// English at 48 or less; a Chinese word alone on its line (a button, "发送") was read in English
// as "BE" at 83, so a short line is always read in every language.
bool isSettled(const LineReading& reading);
// The index of the reading to keep among one line's readings in each language.
int betterReading(const QVector<LineReading>& readings);

// The lines' texts in reading order, one line each; a gap taller than the line above it (between
// two messages, panels or paragraphs) becomes a blank line. Empty texts are left out.
QString joinLines(const QVector<QRect>& boxes, const QStringList& texts);

// The recogniser's text tidied for the reader: no spaces between two CJK characters (the
// recogniser puts one between every glyph), no trailing spaces, at most one blank line in a row,
// no blank lines at either end.
QString tidyText(const QString& text);

}  // namespace shotengine::ocr

#endif  // SHOTENGINE_OCRTUNING_H
