#ifndef SHOTENGINE_TEST_OCRSAMPLES_H
#define SHOTENGINE_TEST_OCRSAMPLES_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

// Known lines in known fonts, as a screen shows them, and how far a recognised text is from them.
namespace ocrsamples {

struct Sample {
  QString family;  // installed by scripts/setup
  QStringList lines;
};

// Short lines: a sentence, digits, punctuation; the Chinese ones with a mixed Chinese-English line.
Sample english();
Sample chinese();
// Paragraphs as messages and documents show them: the Chinese one with full-width punctuation.
Sample englishParagraph();
Sample chineseParagraph();
// Words alone on their lines, as buttons and menus show them.
Sample chineseShort();

// The colours text is drawn in.
struct Scheme {
  QColor text;
  QColor background;
};
Scheme darkOnLight();  // black on white
Scheme lightOnDark();  // light grey on dark grey, as a dark theme draws it
Scheme darkOnGreen();  // black on light green, as a chat draws one's own messages

// The lines at the given pixel size, with a margin of one line.
QImage render(const Sample& sample, int pixelSize, const Scheme& scheme = darkOnLight());

// The bounding box of the pixels that `text` drawn at `origin` in `font` touches on a picture of
// `size` (the font's metrics give a box a few pixels larger than the ink).
QRect inkOf(const QFont& font, const QString& text, const QPoint& origin, const QSize& size);

// One block of a page: a sample in its own size and colours.
struct Block {
  Sample sample;
  int pixelSize;
  Scheme scheme;
};
// The blocks one below the other on a light grey page, a gap of the page's colour between two,
// as a chat or a settings page lays out its messages and panels.
QImage renderPage(const QVector<Block>& blocks);
// The blocks as a chat shows its messages: rounded, their text close to their edges (8 pixels
// left and right, 5 above and below), by turns at the left and the right of a light grey page.
QImage renderChat(const QVector<Block>& blocks);
// Every line of the blocks, in reading order.
QStringList pageLines(const QVector<Block>& blocks);

// Character error rate: the edit distance between the expected lines and the recognised text
// over the expected length. Whitespace runs count as one space, and none beside a CJK character
// (Chinese text has no spaces; the recogniser may put one between two glyphs).
double characterErrorRate(const QStringList& lines, const QString& recognised);
double characterErrorRate(const Sample& sample, const QString& recognised);

}  // namespace ocrsamples

#endif  // SHOTENGINE_TEST_OCRSAMPLES_H
