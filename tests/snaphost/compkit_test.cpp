// compkit::TranslationManager on a small table.
#include <QSignalSpy>
#include <QtTest>

#include "compkit/translationmanager.h"
#include "logrecorder.h"

using compkit::TranslationManager;

class CompkitTest : public QObject {
  Q_OBJECT

 private:
  static TranslationManager* manager() { return TranslationManager::GetInstance(); }

 private slots:
  void init() {
    manager()->LoadBusinessTranslation(FIXTURE_DIR "/translation.xml");
    manager()->SetCurrentLanguageType(TranslationManager::LANGUAGE_CHINESE);
  }

  void isOneInstance() { QCOMPARE(TranslationManager::GetInstance(), manager()); }

  void loadsEntriesWithAKey() { QCOMPARE(manager()->GetEntryCount(), 3); }

  void translates_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("chinese") << 0 << "TRANS_OK" << QStringLiteral("确定");
    QTest::newRow("english") << 1 << "TRANS_OK"
                             << "OK";
    QTest::newRow("other language is english") << 7 << "TRANS_OK"
                                               << "OK";
    QTest::newRow("first duplicate wins, chinese") << 0 << "TRANS_CANCEL" << QStringLiteral("取消");
    QTest::newRow("first duplicate wins, english") << 1 << "TRANS_CANCEL"
                                                   << "Cancel";
    QTest::newRow("texts as stored") << 0 << "TRANS_TIP" << QStringLiteral("快捷键（Ctrl+T） ");
    QTest::newRow("placeholder kept") << 1 << "TRANS_TIP"
                                      << "%1px(Roller)";
    QTest::newRow("missing key") << 1 << "TRANS_NOT_THERE"
                                 << "TRANS_NOT_THERE";
  }

  void translates() {
    QFETCH(int, language);
    QFETCH(QString, key);
    QFETCH(QString, text);
    manager()->SetCurrentLanguageType(TranslationManager::LanguageType(language));
    QCOMPARE(manager()->GetTranslation(key), text);
    QCOMPARE(manager()->GetTranslation(key, TranslationManager::LanguageType(language)), text);
  }

  void signalsLanguageChangesOnly() {
    QSignalSpy changes(manager(), &TranslationManager::LanguageChanged);
    manager()->SetCurrentLanguageType(TranslationManager::LANGUAGE_CHINESE);
    manager()->SetCurrentLanguageType(TranslationManager::LANGUAGE_ENGLISH);
    manager()->SetCurrentLanguageType(TranslationManager::LANGUAGE_ENGLISH);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().toInt(), int(TranslationManager::LANGUAGE_ENGLISH));
    QCOMPARE(manager()->GetCurrentLanguageType(), TranslationManager::LANGUAGE_ENGLISH);
  }

  void unreadableTableKeepsTheLoadedOne() {
    LogRecorder log;
    manager()->LoadBusinessTranslation(FIXTURE_DIR "/missing.xml");
    QVERIFY(log.contains(QtWarningMsg, "TranslationManager cannot open"));
    QCOMPARE(manager()->GetTranslation("TRANS_OK"), QStringLiteral("确定"));
  }

  void brokenTableIsReported() {
    LogRecorder log;
    manager()->LoadBusinessTranslation(FIXTURE_DIR "/broken.xml");
    QVERIFY(log.contains(QtWarningMsg, "TranslationManager"));
    QCOMPARE(manager()->GetTranslation("TRANS_OK"), QString("TRANS_OK"));
  }
};

QTEST_GUILESS_MAIN(CompkitTest)
#include "compkit_test.moc"
