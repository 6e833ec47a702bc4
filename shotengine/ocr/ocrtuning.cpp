/*
 * Holds the arithmetic and text rules of a reading, apart from the engine: the results depend on
 * the arguments alone. Before recognition, the scale functions choose the picture's size and the
 * background functions tell dark panels from glyphs. Then isSettled() and betterReading() choose
 * between the languages' readings of a line, and finally joinLines() and tidyText() build the
 * text.
 */
#include "ocr/ocrtuning.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace shotengine::ocr {

namespace {

constexpr int kSmallLine = 13;
constexpr double kEnlargedLine = 16.0;
constexpr double kMaxEnlargement = 3.0;
constexpr int kSmallestBackground = 24;
constexpr double kBackgroundFill = 0.7;
constexpr float kSettledConfidence = 85;
constexpr int kSettledWords = 3;

// Judges by the median, so a few tall headings do not decide; nth_element reorders only this copy.
// Heights 9, 30 and 10 give 10, hence 1.6; a median of 4 would give 4 and is held to 3.
double enlargementFor(QVector<int> lineHeights) {
  if (lineHeights.isEmpty()) {
    return 1.0;
  }
  const auto middle = lineHeights.begin() + lineHeights.size() / 2;
  std::nth_element(lineHeights.begin(), middle, lineHeights.end());
  if (*middle >= kSmallLine) {
    return 1.0;
  }
  return std::min(kEnlargedLine / std::max(*middle, 1), kMaxEnlargement);
}

}  // namespace

// The square root is there because the scale applies to both sides: 8192 x 8192 has four times the
// budget and gives 0.5. The product is taken in double, where large sides cannot overflow an int.
// An empty size gives 1.
double budgetScale(const QSize& size) {
  const double pixels = double(size.width()) * size.height();
  if (pixels <= 0) {
    return 1.0;
  }
  const double longest = std::max(size.width(), size.height());
  return std::min(std::sqrt(kPixelBudget / pixels), kLongestSide / longest);
}

double readingScale(const QSize& size, QVector<int> lineHeights) {
  return std::min(enlargementFor(std::move(lineHeights)), budgetScale(size));
}

QSize scaledSize(const QSize& size, double scale) {
  return QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
}

int backgroundLevel(const QVector<int>& histogram) {
  if (histogram.isEmpty()) {
    return 255;
  }
  // Of equally frequent levels the first, and so the darkest, is taken; a histogram of zeros gives
  // 0.
  return int(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
}

bool mayBeBackground(const QSize& box) {
  return box.width() >= kSmallestBackground && box.height() >= kSmallestBackground;
}

bool isDarkBackground(const QSize& box, qint64 darkPixels) {
  // A box of 100 x 30 needs 2100 dark pixels.
  return mayBeBackground(box) &&
         double(darkPixels) >= kBackgroundFill * double(box.width()) * box.height();
}

bool isSettled(const LineReading& reading) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  return reading.confidence >= kSettledConfidence &&
         reading.text.split(space, Qt::SkipEmptyParts).size() >= kSettledWords;
}

int betterReading(const QVector<LineReading>& readings) {
  // Of equal confidences the first is kept, so the earlier language wins. An empty list gives 0,
  // which is then no valid index.
  const auto best = std::max_element(
      readings.begin(), readings.end(),
      [](const LineReading& a, const LineReading& b) { return a.confidence < b.confidence; });
  return best == readings.end() ? 0 : int(best - readings.begin());
}

// QRect::bottom() is top + height - 1: below a line at top 10, height 20, a next top of 49 leaves
// a gap of 20 and one newline, while 50 leaves 21 and a blank line. The gap is measured from the
// last line that had text.
QString joinLines(const QVector<QRect>& boxes, const QStringList& texts) {
  QString joined;
  const QRect* above = nullptr;
  for (int i = 0; i < std::min(boxes.size(), texts.size()); ++i) {
    if (texts.at(i).isEmpty()) {
      continue;
    }
    if (above) {
      joined += boxes.at(i).top() - above->bottom() > above->height() ? QStringLiteral("\n\n")
                                                                      : QStringLiteral("\n");
    }
    joined += texts.at(i);
    above = &boxes.at(i);
  }
  return joined;
}

QString tidyText(const QString& text) {
  // CJK ideographs, CJK punctuation and full-width forms.
  static const QRegularExpression cjkGap(
      QStringLiteral("(?<=[\\p{Han}\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}])[ \\t]+"
                     "(?=[\\p{Han}\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}])"));
  static const QRegularExpression trailingSpace(QStringLiteral("[ \\t]+$"),
                                                QRegularExpression::MultilineOption);
  static const QRegularExpression blankRun(QStringLiteral("\\n{3,}"));
  // ASCII punctuation after a CJK character that ends the line or comes before another: Chinese
  // text sets its punctuation full-width, and the recogniser gives the ASCII form of marks that
  // look alike ("？", "！", "：").
  static const QRegularExpression cjkPunctuation(
      QStringLiteral("(?<=[\\p{Han}\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}])[ \\t]*([,.:;!?])[ \\t]*"
                     "(?=[\\p{Han}\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}]|$)"),
      QRegularExpression::MultilineOption);
  static const QString ascii = QStringLiteral(",.:;!?");
  // Matches `ascii` position by position; keep both in the same order.
  static const QString fullWidth = QStringLiteral("，。：；！？");
  QString tidy;
  int from = 0;
  // Positions refer to the untouched `text`, so the pieces between marks are copied from it: "好 !
  // 吗" becomes "好！吗".
  for (auto match = cjkPunctuation.globalMatch(text); match.hasNext();) {
    const QRegularExpressionMatch mark = match.next();
    tidy += text.mid(from, mark.capturedStart() - from);
    tidy += fullWidth.at(ascii.indexOf(mark.captured(1)));
    from = mark.capturedEnd();
  }
  tidy += text.mid(from);
  tidy.remove(cjkGap);
  // Before the blank runs, since a line of spaces would split a run of newlines.
  tidy.remove(trailingSpace);
  tidy.replace(blankRun, QStringLiteral("\n\n"));
  return tidy.trimmed();
}

}  // namespace shotengine::ocr
