/*
 * Looks up an interface text by key, first in a small table held here and then in compkit's
 * translation manager. A key found here never reaches the manager's table, so a row added here
 * overrides the one there. The language is asked on each call, so a text fetched after a language
 * change comes in the new language, while strings fetched earlier stay as they were.
 */
#include "core/editortexts.h"

#include "compkit/translationmanager.h"

namespace shotengine {

namespace {

// One text in both languages. The pointers refer to string literals, so rows need no cleanup.
struct OwnText {
  const char* key;
  const char* chinese;
  const char* english;
};

// The search stops at the first row with a matching key, so a second row with the same key would
// never be used. Both languages of a row need the same placeholders, since the caller fills in %1
// and %2 without knowing which one it got.
const OwnText kOwnTexts[] = {
    {"ENGINE_TEXT_RECOGNISING", "正在识别文字…", "Recognising text…"},
    {"ENGINE_TEXT_LANGUAGE_MISSING", "文字识别不可用：缺少语言数据 %1。",
     "Text recognition is unavailable: the language data %1 is missing."},
    {"ENGINE_TEXT_NOT_RECOGNISED", "无法识别文字。", "The text could not be recognised."},
    {"ENGINE_LONG_CAPTURE", "长截图(L)", "Long screenshot(L)"},
    {"ENGINE_LONG_SCROLL", "滚动选区内的内容，长图随之变长",
     "Scroll inside the region: the picture grows"},
    {"ENGINE_LONG_NO_MATCH", "这一屏接不上已截内容，已跳过：请往回滚动一点",
     "This view does not join the picture and was left out: scroll back a little"},
    {"ENGINE_LONG_AMBIGUOUS",
     "这一屏与已截内容多处相同，无法确定位置，已跳过：请往回滚动一点再慢慢滚动",
     "This view fits the picture at several places and was left out: scroll back a little, "
     "then on more slowly"},
    {"ENGINE_LONG_MAXIMUM", "已达到最大高度 %1 像素",
     "The picture reached its maximum height of %1 px"},
    {"ENGINE_LONG_NO_MEMORY", "内存不足，长图无法再变长", "Out of memory: the picture cannot grow"},
    {"ENGINE_LONG_AUTO", "自动滚动", "Scroll automatically"},
    {"ENGINE_LONG_END", "已滚动到底：内容不再移动", "The end: the content moves no more"},
    {"ENGINE_LONG_HEIGHT", "%1 × %2 像素", "%1 × %2 px"},
    {"ENGINE_LONG_EDIT", "编辑(E)", "Edit(E)"},
    {"ENGINE_REDACT", "隐私打码(D)", "Hide personal data(D)"},
    {"ENGINE_REDACT_READING", "正在查找隐私信息…", "Looking for personal data…"},
    {"ENGINE_REDACT_HIDDEN", "已隐藏 %1 项", "Hidden: %1"},
    {"ENGINE_REDACT_NOTHING_NEW", "没有发现新的隐私信息", "Nothing new to hide"},
    {"ENGINE_TOOL_STEP", "步骤编号", "Step number"},
    {"ENGINE_TOOL_HIGHLIGHTER", "荧光笔", "Highlighter"},
    {"ENGINE_TOOL_LINE", "直线", "Line"},
    {"ENGINE_MOSAIC_STROKE", "涂抹马赛克", "Mosaic brush"},
    {"ENGINE_MOSAIC_AREA", "矩形马赛克", "Mosaic rectangle"},
    {"ENGINE_STYLE_FILL", "填充", "Fill"},
    {"ENGINE_HEAD_OUTLINED", "空心箭头", "Outlined head"},
    {"ENGINE_HEAD_SOLID", "实心箭头", "Solid head"},
    {"ENGINE_COLOUR_MORE", "更多颜色", "More colours"},
    {"ENGINE_COLOUR_HEX", "颜色代码 #RRGGBB", "Colour code #RRGGBB"},
    {"ENGINE_COLOUR_PICK", "从图中取色", "Pick a colour from the picture"},
    {"ENGINE_COLOUR_REFUSED", "请输入 #RRGGBB 形式的颜色", "Enter a colour as #RRGGBB"},
    // The table's TRANS_SCREEN_SHOTCUT holds the Chinese text in its English column too.
    {"ENGINE_PIN_TITLE", "屏幕截图", "Screenshot"},
};

}  // namespace

QString editorText(const char* key) {
  const compkit::TranslationManager* translations = compkit::TranslationManager::GetInstance();
  for (const OwnText& own : kOwnTexts) {
    // Compares the characters, not the addresses, so any string with the same spelling finds the
    // row.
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
