#include "textrecognition.h"

namespace shotengine {

namespace {

bool isEnglish(int languageType) {
  return languageType == 1;
}

QString missingPart(const TextRecognition& result) {
  const QString names = result.missing.join(QStringLiteral(", "));
  return result.dataPath.isEmpty() ? names : QStringLiteral("%1 (%2)").arg(names, result.dataPath);
}

}  // namespace

QString TextRecognition::message(int languageType) const {
  const bool english = isEnglish(languageType);
  switch (status) {
    case Recognised:
      return text;
    case LanguageMissing:
      return english ? QStringLiteral(
                           "Text recognition is unavailable: the language data %1 "
                           "is missing.")
                           .arg(missingPart(*this))
                     : QStringLiteral("文字识别不可用：缺少语言数据 %1。").arg(missingPart(*this));
    case RecognitionFailed:
      break;
  }
  return english ? QStringLiteral("The text could not be recognised.")
                 : QStringLiteral("无法识别文字。");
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
