#ifndef SHOTENGINE_TEXTRECOGNITION_H
#define SHOTENGINE_TEXTRECOGNITION_H

#include <QMetaType>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

namespace shotengine {

// One word as the recogniser read it, where the picture shows it (pixels of the picture that was
// read). glyphs holds a box per character of text (a character the recogniser read as several
// shares their box), so that part of a word can be told apart from the rest.
struct RecognisedWord {
  QString text;
  QRect box;
  QVector<QRect> glyphs;
  int line = 0;  // the words of one text line share it, counted from 0 in reading order
};

// The outcome of one recognition.
struct TextRecognition {
  enum Status {
    Recognised,        // text holds what was read (possibly nothing)
    LanguageMissing,   // the recogniser could not load; missing names the languages
    RecognitionFailed  // the recogniser loaded but could not read the picture
  };

  Status status = RecognitionFailed;
  QString text;
  QVector<RecognisedWord> words;  // every word of text in reading order, untidied
  QStringList missing;            // language names such as "chi_sim" whose data was not found
  QString dataPath;               // where the language data was looked for, when known

  // For the panel: what happened, in compkit's current language.
  QString message() const;
  // For the log, always in English.
  QString logLine() const;
};

}  // namespace shotengine

Q_DECLARE_METATYPE(shotengine::TextRecognition)

#endif  // SHOTENGINE_TEXTRECOGNITION_H
