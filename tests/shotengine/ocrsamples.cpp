/*
 * Supplies text samples for OCR tests and scores what a recogniser reads from them. render draws a
 * Sample's lines as an image, and characterErrorRate compares the recognised text with those same
 * lines. Both must be given the same Sample, or the rate measures against the wrong text.
 */
#include "ocrsamples.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <vector>

namespace ocrsamples {

Sample english() {
  return {QStringLiteral("DejaVu Sans"),
          {QStringLiteral("The quick brown fox jumps over the lazy dog."),
           QStringLiteral("Meeting moved to 3:30 PM, room B-204."),
           QStringLiteral("Error: cannot open file report_2024.pdf"),
           QStringLiteral("Total: $1,280.50 (paid on 12/03)")},
          false};
}

Sample chinese() {
  return {QStringLiteral("WenQuanYi Zen Hei"),
          {QStringLiteral("今天下午三点在会议室开会"), QStringLiteral("请把报告发到我的邮箱"),
           QStringLiteral("文件已经保存到桌面上了"), QStringLiteral("请在3点前提交PPT文件")},
          true};
}

QImage render(const Sample& sample, int pixelSize) {
  QFont font(sample.family);
  font.setPixelSize(pixelSize);
  const QFontMetrics metrics(font);
  int width = 0;
  for (const QString& line : sample.lines) {
    width = std::max(width, metrics.horizontalAdvance(line));
  }
  const int lineHeight = metrics.lineSpacing();
  QImage image(width + 2 * lineHeight, (sample.lines.size() + 2) * lineHeight,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (int i = 0; i < sample.lines.size(); ++i) {
    painter.drawText(lineHeight, (i + 1) * lineHeight + metrics.ascent(), sample.lines.at(i));
  }
  return image;
}

namespace {

QString normalised(const QString& text, bool ignoreSpaces) {
  // Line breaks match too, so breaking a line elsewhere than the sample does costs nothing.
  static const QRegularExpression space(QStringLiteral("\\s+"));
  QString result = text;
  return result.replace(space, ignoreSpaces ? QString() : QStringLiteral(" ")).trimmed();
}

int editDistance(const QString& a, const QString& b) {
  // Only one row of the distance table is kept: row[j] is the distance from the first i characters
  // of a to the first j of b. "3:30" against "3:80" ends at 1.
  std::vector<int> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (int i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = i;
    for (int j = 1; j <= b.size(); ++j) {
      const int substitution = diagonal + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
      // Saves the previous row's value before it is overwritten, since the next j substitutes from
      // it.
      diagonal = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, substitution});
    }
  }
  return row[b.size()];
}

}  // namespace

double characterErrorRate(const Sample& sample, const QString& recognised) {
  const QString expected = normalised(sample.lines.join(QLatin1Char('\n')), sample.ignoreSpaces);
  // Surplus characters count as edits, so the rate can exceed 1. The expected text must not be
  // empty.
  return double(editDistance(expected, normalised(recognised, sample.ignoreSpaces))) /
         expected.size();
}

}  // namespace ocrsamples
