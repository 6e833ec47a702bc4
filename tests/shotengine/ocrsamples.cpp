/*
 * Builds test pictures of known text and measures how far a recognised text is from it. A sample
 * and a scheme go through render into one picture, or as blocks through renderPage or renderChat
 * into a whole page; pageLines gives the matching expected lines, and characterErrorRate compares
 * these with the recogniser's output. Text is measured with the same font and pixel size it is
 * drawn with, so the pictures fit their lines.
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
           QStringLiteral("Total: $1,280.50 (paid on 12/03)")}};
}

Sample chinese() {
  return {QStringLiteral("WenQuanYi Zen Hei"),
          {QStringLiteral("今天下午三点在会议室开会"), QStringLiteral("请把报告发到我的邮箱"),
           QStringLiteral("文件已经保存到桌面上了"), QStringLiteral("请在3点前提交PPT文件")}};
}

// The sentences run on across the line breaks ("all in" / "bloom"), so a break counts as a word
// space when the text is compared.
Sample englishParagraph() {
  return {QStringLiteral("DejaVu Sans"),
          {QStringLiteral("Spring has come, and the peach trees in the garden are all in"),
           QStringLiteral("bloom. Could you send me the photos from Saturday? I will print"),
           QStringLiteral("the best ones for the office wall before Friday, 5 June.")}};
}

Sample chineseParagraph() {
  return {QStringLiteral("WenQuanYi Zen Hei"),
          {QStringLiteral("春天来了，花园里的桃花都开了。"),
           QStringLiteral("你能把周六的照片发给我吗？"),
           QStringLiteral("我会在周五之前，把最好的几张打印出来。"),
           QStringLiteral("会议改到下午四点，地点不变：三楼会议室。"),
           QStringLiteral("天气预报说明天有雨，记得带伞！"),
           QStringLiteral("这个问题我们下周再讨论吧。"),
           QStringLiteral("价格是三百元，含运费、包装和保险。"),
           QStringLiteral("收到请回复，谢谢大家的支持。")}};
}

// The lines make 13 characters in all, so one wrong character already gives an error rate of 1/13,
// about 0.077.
Sample chineseShort() {
  return {QStringLiteral("WenQuanYi Zen Hei"),
          {QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("是"),
           QStringLiteral("好的，谢谢！"), QStringLiteral("发送")}};
}

Scheme darkOnLight() {
  return {Qt::black, Qt::white};
}

Scheme lightOnDark() {
  return {QColor(0xe6, 0xe6, 0xe6), QColor(0x2b, 0x2d, 0x31)};
}

Scheme darkOnGreen() {
  return {Qt::black, QColor(0x95, 0xec, 0x69)};
}

// Draws the text alone, black on white, and grows a box around each pixel that is not pure white,
// so faint antialiased edges count too. `origin` is the left end of the baseline, not the top left
// corner. Ink outside `size` is cut off, and a text without ink gives a null rectangle.
QRect inkOf(const QFont& font, const QString& text, const QPoint& origin, const QSize& size) {
  QImage alone(size, QImage::Format_RGB32);
  alone.fill(Qt::white);
  {
    // The painter's scope ends before the pixels are read, so that painting is finished by then.
    QPainter painter(&alone);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(origin, text);
  }
  QRect ink;
  for (int y = 0; y < alone.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(alone.constScanLine(y));
    for (int x = 0; x < alone.width(); ++x) {
      if (qGray(line[x]) != 255) {
        ink = ink.united(QRect(x, y, 1, 1));
      }
    }
  }
  return ink;
}

QImage render(const Sample& sample, int pixelSize, const Scheme& scheme) {
  QFont font(sample.family);
  font.setPixelSize(pixelSize);
  const QFontMetrics metrics(font);
  int width = 0;
  for (const QString& line : sample.lines) {
    width = std::max(width, metrics.horizontalAdvance(line));
  }
  const int lineHeight = metrics.lineSpacing();
  // The margin is one line height on each side: 3 lines, 200 wide with a spacing of 20, give a
  // picture of 240 by 100.
  QImage image(width + 2 * lineHeight, (sample.lines.size() + 2) * lineHeight,
               QImage::Format_RGB32);
  image.fill(scheme.background);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(scheme.text);
  for (int i = 0; i < sample.lines.size(); ++i) {
    painter.drawText(lineHeight, (i + 1) * lineHeight + metrics.ascent(), sample.lines.at(i));
  }
  return image;
}

QImage renderPage(const QVector<Block>& blocks) {
  constexpr int kGap = 16;
  QVector<QImage> pictures;
  int width = 0;
  // Starts with the top gap, and each picture adds its height and the gap below it: heights of 100
  // and 60 give 16 + 116 + 76 = 208, with the second picture at y = 132.
  int height = kGap;
  for (const Block& block : blocks) {
    pictures.append(render(block.sample, block.pixelSize, block.scheme));
    width = std::max(width, pictures.last().width());
    height += pictures.last().height() + kGap;
  }
  QImage page(width + 2 * kGap, height, QImage::Format_RGB32);
  page.fill(QColor(0xf0, 0xf0, 0xf0));
  QPainter painter(&page);
  int y = kGap;
  for (const QImage& picture : pictures) {
    painter.drawImage(kGap, y, picture);
    y += picture.height() + kGap;
  }
  return page;
}

QImage renderChat(const QVector<Block>& blocks) {
  constexpr int kWidth = 720;
  constexpr int kGap = 6;
  constexpr int kSidePadding = 8;
  constexpr int kTopPadding = 5;
  constexpr int kCorner = 6;
  struct Message {
    QFont font;
    QRect bubble;
  };
  // Two passes: the page's height is known only once all bubbles are measured, so they are laid
  // out first and painted afterwards. Lines are not wrapped; a bubble keeps both side gaps only up
  // to a width of 708.
  QVector<Message> messages;
  int y = kGap;
  for (int i = 0; i < blocks.size(); ++i) {
    QFont font(blocks.at(i).sample.family);
    font.setPixelSize(blocks.at(i).pixelSize);
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : blocks.at(i).sample.lines) {
      width = std::max(width, metrics.horizontalAdvance(line));
    }
    const QSize size(width + 2 * kSidePadding,
                     blocks.at(i).sample.lines.size() * metrics.lineSpacing() + 2 * kTopPadding);
    // Even blocks start at the left gap, odd ones end at the right gap: a bubble 200 wide starts
    // at 720 - 6 - 200 = 514.
    const int x = i % 2 == 0 ? kGap : kWidth - kGap - size.width();
    messages.append({font, QRect(QPoint(x, y), size)});
    y += size.height() + kGap;
  }
  QImage page(kWidth, y, QImage::Format_RGB32);
  page.fill(QColor(0xf5, 0xf5, 0xf5));
  QPainter painter(&page);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < blocks.size(); ++i) {
    const Message& message = messages.at(i);
    painter.setPen(Qt::NoPen);
    painter.setBrush(blocks.at(i).scheme.background);
    painter.drawRoundedRect(message.bubble, kCorner, kCorner);
    painter.setPen(blocks.at(i).scheme.text);
    painter.setFont(message.font);
    const QFontMetrics metrics(message.font);
    const QStringList& lines = blocks.at(i).sample.lines;
    for (int k = 0; k < lines.size(); ++k) {
      painter.drawText(
          message.bubble.x() + kSidePadding,
          message.bubble.y() + kTopPadding + k * metrics.lineSpacing() + metrics.ascent(),
          lines.at(k));
    }
  }
  return page;
}

// The order of the blocks must be the one they were drawn in, since the edit distance counts lines
// in another order as errors.
QStringList pageLines(const QVector<Block>& blocks) {
  QStringList lines;
  for (const Block& block : blocks) {
    lines.append(block.sample.lines);
  }
  return lines;
}

namespace {

QString normalised(const QString& text) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  // The blank on either side of the bar is part of the pattern: a space after a CJK character, or
  // one before it. Full-width punctuation counts as CJK here.
  static const QRegularExpression cjkSpace(
      QStringLiteral("(?<=[\\p{Han}\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}]) | "
                     "(?=[\\p{Han}\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}])"));
  QString result = text;
  // Runs shrink to one space first, because the second pattern removes a single space at a time:
  // "在 3 点\nPPT file" becomes "在3点PPT file".
  return result.replace(space, QStringLiteral(" ")).remove(cjkSpace).trimmed();
}

// Levenshtein distance in a single row: after round i, row[j] is the distance from the first i
// characters of `a` to the first j of `b`. "ab" against "b" takes the row from 0 1 to 1 1 to 2 1,
// so the distance is 1.
int editDistance(const QString& a, const QString& b) {
  std::vector<int> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (int i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = i;
    for (int j = 1; j <= b.size(); ++j) {
      const int substitution = diagonal + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
      // Keeps the old value before it is overwritten; the next column needs it as its diagonal.
      diagonal = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, substitution});
    }
  }
  return row[b.size()];
}

}  // namespace

// One wrong character in 20 gives 0.05; surplus recognised text can take the rate above 1. The
// expected text must not be blank, as its length is the divisor.
double characterErrorRate(const QStringList& lines, const QString& recognised) {
  const QString expected = normalised(lines.join(QLatin1Char('\n')));
  return double(editDistance(expected, normalised(recognised))) / expected.size();
}

double characterErrorRate(const Sample& sample, const QString& recognised) {
  return characterErrorRate(sample.lines, recognised);
}

}  // namespace ocrsamples
