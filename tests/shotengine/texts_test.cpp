// The engine's texts: rows of the translation table and of the engine's own table through one
// path, in compkit's current language, and the text panel following a language switch at once.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "compkit/translationmanager.h"
#include "core/editortexts.h"
#include "ocr/textpanel.h"
#include "ocr/textrecognition.h"
#include "redact/editorredaction.h"

using compkit::TranslationManager;
using shotengine::TextRecognition;

namespace {

// One shared instance serves the whole program, so a language set by one test is still set in the
// next. That is why each test sets its language before it reads a text.
TranslationManager* translations() {
  return TranslationManager::GetInstance();
}

// Fills text, missing languages and path whatever the status, so message() has to pick by status
// alone: Recognised must give "read text" although languages are listed as missing.
TextRecognition withStatus(TextRecognition::Status status) {
  TextRecognition result;
  result.status = status;
  result.text = QStringLiteral("read text");
  result.missing = QStringList{QStringLiteral("chi_sim"), QStringLiteral("eng")};
  result.dataPath = QStringLiteral("/data");
  return result;
}

// findChildren searches the whole widget tree and also returns hidden labels, so a match proves
// that a label holds the text, not that it is visible. The panel is never shown here.
QStringList labelTexts(const QWidget& panel) {
  QStringList texts;
  for (const QLabel* label : panel.findChildren<QLabel*>()) {
    texts << label->text();
  }
  return texts;
}

// A macro rather than a function, so that a failure is reported at the calling line and returns
// from the test itself. The match is on a label's whole text, not a part of it; on failure the
// texts of all labels are printed, joined by '|'.
#define VERIFY_SHOWS(panel, text) \
  QVERIFY2(labelTexts(panel).contains(text), qPrintable(labelTexts(panel).join('|')))

const QString kWorkingChinese = QStringLiteral("正在识别文字…");
const QString kWorkingEnglish = QStringLiteral("Recognising text…");
// The languages and the path come from withStatus(), with the list joined by ", ". A change there
// must be made in both messages here too.
const QString kMissingChinese =
    QStringLiteral("文字识别不可用：缺少语言数据 chi_sim, eng (/data)。");
const QString kMissingEnglish = QStringLiteral(
    "Text recognition is unavailable: the language data chi_sim, eng (/data) is missing.");

}  // namespace

class TextsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the other slots and skips them if it fails, so an empty table is
  // reported here instead of as many wrong texts.
  void initTestCase() {
    translations()->LoadBusinessTranslation(QStringLiteral(":/translation/translation.xml"));
    QVERIFY(translations()->GetEntryCount() > 0);
  }

  void onePathForTableAndOwnRows_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("table row, Chinese") << QByteArray("TRANS_COPY") << 0 << QString("复制");
    QTest::newRow("table row, English") << QByteArray("TRANS_COPY") << 1 << QString("Copy");
    QTest::newRow("own row, Chinese")
        << QByteArray("ENGINE_TEXT_RECOGNISING") << 0 << kWorkingChinese;
    QTest::newRow("own row, English")
        << QByteArray("ENGINE_TEXT_RECOGNISING") << 1 << kWorkingEnglish;
    QTest::newRow("own row, failure, Chinese")
        << QByteArray("ENGINE_TEXT_NOT_RECOGNISED") << 0 << QString("无法识别文字。");
    QTest::newRow("own row, failure, English") << QByteArray("ENGINE_TEXT_NOT_RECOGNISED") << 1
                                               << QString("The text could not be recognised.");
    // A language number the table does not know reads English, in both tables alike.
    QTest::newRow("table row, language 2") << QByteArray("TRANS_COPY") << 2 << QString("Copy");
    QTest::newRow("own row, language 2")
        << QByteArray("ENGINE_TEXT_RECOGNISING") << 2 << kWorkingEnglish;
    // A key found in neither table comes back as the text itself.
    QTest::newRow("no row anywhere") << QByteArray("NO_SUCH_ROW") << 1 << QString("NO_SUCH_ROW");
  }

  void onePathForTableAndOwnRows() {
    QFETCH(QByteArray, key);
    QFETCH(int, language);
    QFETCH(QString, expected);
    // The cast lets a number outside the named languages through, as the rows for language 2 need.
    translations()->SetCurrentLanguageType(TranslationManager::LanguageType(language));
    QCOMPARE(shotengine::editorText(key.constData()), expected);
  }

  void recognitionMessages_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    // Text that was read is passed on as it is, in either language.
    QTest::newRow("read, Chinese") << int(TextRecognition::Recognised) << 0 << QString("read text");
    QTest::newRow("missing, Chinese")
        << int(TextRecognition::LanguageMissing) << 0 << kMissingChinese;
    QTest::newRow("missing, English")
        << int(TextRecognition::LanguageMissing) << 1 << kMissingEnglish;
    QTest::newRow("failed, Chinese")
        << int(TextRecognition::RecognitionFailed) << 0 << QString("无法识别文字。");
    QTest::newRow("failed, English") << int(TextRecognition::RecognitionFailed) << 1
                                     << QString("The text could not be recognised.");
  }

  void recognitionMessages() {
    QFETCH(int, status);
    QFETCH(int, language);
    QFETCH(QString, expected);
    translations()->SetCurrentLanguageType(TranslationManager::LanguageType(language));
    QCOMPARE(withStatus(TextRecognition::Status(status)).message(), expected);
  }

  // What the redaction notice says after a reading, and the redact button's tooltip.
  void redactionTexts_data() {
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    // The count is put into the sentence, while 0 selects a sentence of its own instead of
    // "Hidden: 0".
    QTest::newRow("three hidden, Chinese") << 3 << 0 << QString("已隐藏 3 项");
    QTest::newRow("three hidden, English") << 3 << 1 << QString("Hidden: 3");
    QTest::newRow("one hidden, English") << 1 << 1 << QString("Hidden: 1");
    QTest::newRow("nothing new, Chinese") << 0 << 0 << QString("没有发现新的隐私信息");
    QTest::newRow("nothing new, English") << 0 << 1 << QString("Nothing new to hide");
  }

  void redactionTexts() {
    QFETCH(int, added);
    QFETCH(int, language);
    QFETCH(QString, expected);
    translations()->SetCurrentLanguageType(TranslationManager::LanguageType(language));
    QCOMPARE(shotengine::EditorRedaction::outcomeText(added), expected);
    // The tooltip does not depend on the count; it is checked again in each row simply because the
    // language is already set.
    QCOMPARE(shotengine::editorText("ENGINE_REDACT"),
             QString(language == 0 ? "隐私打码(D)" : "Hide personal data(D)"));
  }

  // The panel is built once and lives through both switches, so its label and button must be
  // rewritten in place. findChild returns the first button it finds, which this test takes to be
  // the copy button.
  void panelFollowsTheLanguageAtOnce() {
    translations()->SetCurrentLanguageType(TranslationManager::LANGUAGE_ENGLISH);
    shotengine::TextPanel panel(nullptr);
    auto* copy = panel.findChild<QPushButton*>();
    QVERIFY(copy);
    panel.showWorking();
    VERIFY_SHOWS(panel, kWorkingEnglish);
    QCOMPARE(copy->text(), QString("Copy"));

    // No event loop runs between the switch and the checks, so the new texts must be in place when
    // the setter returns. A queued update would fail here.
    translations()->SetCurrentLanguageType(TranslationManager::LANGUAGE_CHINESE);
    VERIFY_SHOWS(panel, kWorkingChinese);
    QCOMPARE(copy->text(), QString("复制"));

    panel.showResult(withStatus(TextRecognition::LanguageMissing));
    VERIFY_SHOWS(panel, kMissingChinese);
    // The panel has to keep the result, not just its finished sentence: the same missing languages
    // and path must reappear in English without another showResult().
    translations()->SetCurrentLanguageType(TranslationManager::LANGUAGE_ENGLISH);
    VERIFY_SHOWS(panel, kMissingEnglish);
    // Checked in English because a panel that still held its working state would have brought back
    // this very text on the last switch.
    QVERIFY(!labelTexts(panel).contains(kWorkingEnglish));
  }
};

QTEST_MAIN(TextsTest)
#include "texts_test.moc"
