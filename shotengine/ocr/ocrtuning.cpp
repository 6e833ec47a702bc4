/*
 * Works out how much to scale a picture before its text is read, and cleans up the text that comes
 * out. The scale is the smaller of what the median line height asks for and what the size limits
 * allow.
 */
#include "ocrtuning.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace shotengine::ocr {

namespace {

constexpr int kSmallLine = 12;
constexpr double kEnlargedLine = 16.0;
constexpr double kMaxEnlargement = 3.0;

// Takes the list by value because nth_element reorders it. Heights 8, 10 and 30 have the middle
// 10, giving 16 / 10 = 1.6; a middle of 4 asks for 4 and gets 3.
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

double budgetScale(const QSize& size) {
  const double pixels = double(size.width()) * size.height();
  if (pixels <= 0) {
    return 1.0;
  }
  const double longest = std::max(size.width(), size.height());
  // Pixels grow with the square of the scale, hence the root: 8192 x 8192 gives sqrt(1/4) = 0.5.
  return std::min(std::sqrt(kPixelBudget / pixels), kLongestSide / longest);
}

double readingScale(const QSize& size, QVector<int> lineHeights) {
  return std::min(enlargementFor(std::move(lineHeights)), budgetScale(size));
}

QSize scaledSize(const QSize& size, double scale) {
  return QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
}

QString tidyText(const QString& text) {
  // CJK ideographs, CJK punctuation and full-width forms.
  static const QRegularExpression cjkGap(
      QStringLiteral("(?<=[\\p{Han}\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}])[ \\t]+"
                     "(?=[\\p{Han}\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}])"));
  static const QRegularExpression trailingSpace(QStringLiteral("[ \\t]+$"),
                                                QRegularExpression::MultilineOption);
  static const QRegularExpression blankRun(QStringLiteral("\\n{3,}"));
  QString tidy = text;
  // The characters around a gap are only looked at, not consumed, so one can end a gap and start
  // the next.
  tidy.remove(cjkGap);
  // Comes before blankRun, so that lines holding only spaces count as blank.
  tidy.remove(trailingSpace);
  tidy.replace(blankRun, QStringLiteral("\n\n"));
  return tidy.trimmed();
}

}  // namespace shotengine::ocr
