#include "redact/sensitivewords.h"

#include <algorithm>

namespace shotengine::redact {

namespace {

// The box of each character of word: its glyph's as high as the word, the first and the last
// reaching the word's edges (the recogniser places a glyph less surely than a word: the last
// glyph's box ended up to four pixels short of its ink); the word's when it gave no glyphs.
QVector<QRect> characterBoxes(const RecognisedWord& word) {
  if (word.glyphs.size() != word.text.size()) {
    return QVector<QRect>(word.text.size(), word.box);
  }
  QVector<QRect> boxes = word.glyphs;
  for (QRect& box : boxes) {
    box.setTop(word.box.top());
    box.setBottom(word.box.bottom());
  }
  boxes.first().setLeft(word.box.left());
  boxes.last().setRight(word.box.right());
  return boxes;
}

// Whether the gap between two neighbouring words is a space between them: always, but between
// digits closer than a fifth of their height.
bool spaced(const RecognisedWord& left, const RecognisedWord& right) {
  if (!left.text.back().isDigit() || !right.text.front().isDigit()) {
    return true;
  }
  const int height = std::max(left.box.height(), right.box.height());
  return (right.box.left() - left.box.right() - 1) * 5 >= height;
}

}  // namespace

QVector<WordLine> linesOf(const QVector<RecognisedWord>& words) {
  QVector<WordLine> lines;
  const RecognisedWord* previous = nullptr;
  for (const RecognisedWord& word : words) {
    if (word.text.isEmpty()) {
      continue;
    }
    if (!previous || previous->line != word.line) {
      lines.append(WordLine());
    } else if (spaced(*previous, word)) {
      lines.last().text += QLatin1Char(' ');
      lines.last().boxes.append(QRect());
    }
    lines.last().text += word.text;
    lines.last().boxes += characterBoxes(word);
    previous = &word;
  }
  return lines;
}

QVector<Finding> findSensitive(const QVector<RecognisedWord>& words) {
  QVector<Finding> findings;
  for (const WordLine& line : linesOf(words)) {
    for (const Span& span : findAll(line.text)) {
      QRect box;
      for (int i = span.start; i < span.end(); ++i) {
        box = box.united(line.boxes.at(i));
      }
      if (!box.isEmpty()) {
        findings.append({span.kind, box});
      }
    }
  }
  return findings;
}

}  // namespace shotengine::redact
