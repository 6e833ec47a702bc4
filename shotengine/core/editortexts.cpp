#include "editortexts.h"

#include "compkit/translationmanager.h"

namespace shotengine {

namespace {

struct OwnText {
  const char* key;
  const char* chinese;
  const char* english;
};

const OwnText kOwnTexts[] = {
    {"ENGINE_TEXT_RECOGNISING", "正在识别文字…", "Recognising text…"},
    {"ENGINE_TEXT_LANGUAGE_MISSING", "文字识别不可用：缺少语言数据 %1。",
     "Text recognition is unavailable: the language data %1 is missing."},
    {"ENGINE_TEXT_NOT_RECOGNISED", "无法识别文字。", "The text could not be recognised."},
    {"ENGINE_TOOL_STEP", "步骤编号", "Step number"},
    {"ENGINE_TOOL_HIGHLIGHTER", "荧光笔", "Highlighter"},
};

}  // namespace

QString editorText(const char* key) {
  const compkit::TranslationManager* translations = compkit::TranslationManager::GetInstance();
  for (const OwnText& own : kOwnTexts) {
    if (qstrcmp(own.key, key) == 0) {
      // As the table does: Chinese for Chinese, English for any other language.
      const bool chinese =
          translations->GetCurrentLanguageType() == compkit::TranslationManager::LANGUAGE_CHINESE;
      return QString::fromUtf8(chinese ? own.chinese : own.english);
    }
  }
  return translations->GetTranslation(QLatin1String(key));
}

}  // namespace shotengine
