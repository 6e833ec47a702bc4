#include "ocrtuning.h"

#include <QRegularExpression>

#include <algorithm>

namespace shotengine::ocr {

namespace {

constexpr double kWellReadLineHeight = 28.0;
constexpr double kMaxEnlargement = 3.0;
constexpr double kEnlargementWithoutLines = 2.0;

}  // namespace

QImage greyScaled(const QImage& capture, double scale) {
  // Smooth scaling works in 32-bit colour whatever the input, so grey comes last.
  const QImage sized = scale <= 1.0 ? capture
                                    : capture.scaled(capture.size() * scale, Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation);
  return sized.convertToFormat(QImage::Format_Grayscale8);
}

double enlargementFor(QVector<int> lineHeights) {
  if (lineHeights.isEmpty()) {
    return kEnlargementWithoutLines;
  }
  const auto middle = lineHeights.begin() + lineHeights.size() / 2;
  std::nth_element(lineHeights.begin(), middle, lineHeights.end());
  return std::clamp(kWellReadLineHeight / std::max(*middle, 1), 1.0, kMaxEnlargement);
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
  tidy.remove(cjkGap);
  tidy.remove(trailingSpace);
  tidy.replace(blankRun, QStringLiteral("\n\n"));
  return tidy.trimmed();
}

}  // namespace shotengine::ocr
