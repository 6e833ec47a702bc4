#ifndef SHOTENGINE_TEXTRECOGNITION_H
#define SHOTENGINE_TEXTRECOGNITION_H

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace shotengine {

// The outcome of one recognition.
struct TextRecognition {
  enum Status {
    Recognised,        // text holds what was read (possibly nothing)
    LanguageMissing,   // the recogniser could not load; missing names the languages
    RecognitionFailed  // the recogniser loaded but could not read the picture
  };

  Status status = RecognitionFailed;
  QString text;
  QStringList missing;  // language names such as "chi_sim" whose data was not found
  QString dataPath;     // where the language data was looked for, when known

  // For the panel: what happened, in compkit's current language.
  QString message() const;
  // For the log, always in English.
  QString logLine() const;
};

}  // namespace shotengine

Q_DECLARE_METATYPE(shotengine::TextRecognition)

#endif  // SHOTENGINE_TEXTRECOGNITION_H
