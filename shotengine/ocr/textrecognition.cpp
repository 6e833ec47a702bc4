/*
 * Words the outcome of a recognition for the panel and for the log, with missingPart() describing
 * absent language data the same way in both.
 */
#include "ocr/textrecognition.h"

#include "core/editortexts.h"

namespace shotengine {

namespace {

// Gives "chi_sim, eng (/data)", or just the names when no folder is known. Filling both markers in
// one arg() call keeps a "%2" inside a name from being replaced.
QString missingPart(const TextRecognition& result) {
  const QString names = result.missing.join(QStringLiteral(", "));
  return result.dataPath.isEmpty() ? names : QStringLiteral("%1 (%2)").arg(names, result.dataPath);
}

}  // namespace

QString TextRecognition::message() const {
  switch (status) {
    case Recognised:
      return text;
    case LanguageMissing:
      return editorText("ENGINE_TEXT_LANGUAGE_MISSING").arg(missingPart(*this));
    case RecognitionFailed:
      break;
  }
  return editorText("ENGINE_TEXT_NOT_RECOGNISED");
}

QString TextRecognition::logLine() const {
  switch (status) {
    case Recognised:
      return QStringLiteral("text recognised: %1 characters").arg(text.size());
    case LanguageMissing:
      return QStringLiteral("text recognition unavailable, language data missing: %1")
          .arg(missingPart(*this));
    case RecognitionFailed:
      break;
  }
  return QStringLiteral("text recognition failed");
}

}  // namespace shotengine
