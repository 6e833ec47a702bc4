#ifndef SHOTENGINE_SENSITIVEWORDS_H
#define SHOTENGINE_SENSITIVEWORDS_H

#include <QRect>
#include <QString>
#include <QVector>

#include "ocr/textrecognition.h"
#include "redact/textrules.h"

namespace shotengine::redact {

// One text line of recognised words as the rules read it: the words joined by one space where
// the picture shows a gap between them, with the box of every character (a null box for a
// joining space).
struct WordLine {
  QString text;
  QVector<QRect> boxes;
};
// The lines of words (RecognisedWord::line), in reading order. Digits of two words closer than a
// fifth of their height are joined without a space: the recogniser may part a number printed
// closely into words of a few digits.
QVector<WordLine> linesOf(const QVector<RecognisedWord>& words);

// An item to hide and the box of its characters' ink, in the pixels of the recognised picture.
struct Finding {
  Kind kind;
  QRect box;

  bool operator==(const Finding& other) const { return kind == other.kind && box == other.box; }
};
// Every item of every line (findAll()), one finding each.
QVector<Finding> findSensitive(const QVector<RecognisedWord>& words);

}  // namespace shotengine::redact

#endif  // SHOTENGINE_SENSITIVEWORDS_H
