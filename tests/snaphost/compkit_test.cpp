// compkit::TranslationManager on a small table, and its table scanner against an XML reader.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <map>
#include <vector>

#include "compkit/translationmanager.h"
#include "compkit/translationtablescanner.h"
#include "logrecorder.h"

using compkit::TranslationEntry;
using compkit::TranslationManager;

namespace {

// The table as an XML reader gives it: every translation element of the root, its children found
// by name (the last of a name wins), other elements skipped.
std::vector<TranslationEntry> readWithXmlReader(const QByteArray& xml) {
  // Reads with Qt's own parser to get a reference for the scanner and the manager. A parse error
  // isn't reported: it only makes the next readNextStartElement return false, so the entries
  // gathered up to then are returned.
  std::vector<TranslationEntry> entries;
  QXmlStreamReader reader(xml);
  if (!reader.readNextStartElement() || reader.name() != QLatin1String("root")) {
    return entries;
  }
  // Stops at the root's end tag, so whatever follows the root is never looked at.
  while (reader.readNextStartElement()) {
    if (reader.name() != QLatin1String("translation")) {
      // Consumes the whole element with its children; without this the next call would step into
      // it and take a nested translation for one of the root's.
      reader.skipCurrentElement();
      continue;
    }
    // Fresh for each element, so a child that is missing leaves its text empty instead of keeping
    // the previous entry's.
    TranslationEntry entry;
    while (reader.readNextStartElement()) {
      const QString name = reader.name().toString();
      // Picks the field that the child's text is assigned to. Assigning rather than appending is
      // what lets the last of a repeated name win.
      QString* text = name == QLatin1String("source")    ? &entry.key
                      : name == QLatin1String("english") ? &entry.english
                      : name == QLatin1String("chinese") ? &entry.chinese
                                                         : nullptr;
      if (text) {
        *text = reader.readElementText();
      } else {
        reader.skipCurrentElement();
      }
    }
    // Entries without a key are kept too, because the scanner's list is compared with this one
    // entry by entry; they are dropped only where the manager's count is checked.
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace

namespace compkit {

// Has to live in the namespace of TranslationEntry: comparing two vectors looks the operator up
// from inside the standard library, which finds it through the argument's type and would not see
// one in the unnamed namespace above.
bool operator==(const TranslationEntry& a, const TranslationEntry& b) {
  return a.key == b.key && a.english == b.english && a.chinese == b.chinese;
}

}  // namespace compkit

// The manager under test is a single instance that outlives each test function, so a table or
// language set by one test would still be there for the next.
class CompkitTest : public QObject {
  Q_OBJECT

 private:
  static TranslationManager* manager() { return TranslationManager::GetInstance(); }

 private slots:
  // Qt Test runs this before every test function and every data row, which undoes the tables and
  // languages that earlier ones left in the shared manager.
  void init() {
    manager()->LoadBusinessTranslation(FIXTURE_DIR "/translation.xml");
    manager()->SetCurrentLanguageType(TranslationManager::LANGUAGE_CHINESE);
  }

  void isOneInstance() { QCOMPARE(TranslationManager::GetInstance(), manager()); }

  // Counts distinct keys: the duplicate of TRANS_CANCEL adds nothing.
  void loadsEntriesWithAKey() { QCOMPARE(manager()->GetEntryCount(), 3); }

  void translates_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    // The language is the enum's number, cast back in the test; 7 below stands for a value that is
    // neither of the two languages.
    QTest::newRow("chinese") << 0 << "TRANS_OK" << QStringLiteral("确定");
    QTest::newRow("english") << 1 << "TRANS_OK"
                             << "OK";
    QTest::newRow("other language is english") << 7 << "TRANS_OK"
                                               << "OK";
    QTest::newRow("first duplicate wins, chinese") << 0 << "TRANS_CANCEL" << QStringLiteral("取消");
    QTest::newRow("first duplicate wins, english") << 1 << "TRANS_CANCEL"
                                                   << "Cancel";
    // The expected text ends in a space, so trimming on load would fail here.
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
    // The overload that names a language must agree with the one that uses the current language.
    QCOMPARE(manager()->GetTranslation(key, TranslationManager::LanguageType(language)), text);
  }

  // init has already chosen Chinese before the spy exists, so the first call changes nothing, the
  // second is the one change, and the third repeats it: one signal in all.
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
    // Must exist before the load, since it records only messages sent during its lifetime.
    LogRecorder log;
    manager()->LoadBusinessTranslation(FIXTURE_DIR "/missing.xml");
    QVERIFY(log.contains(QtWarningMsg, "TranslationManager cannot open"));
    QCOMPARE(manager()->GetTranslation("TRANS_OK"), QStringLiteral("确定"));
  }

  // Each table is read by the scanner when it has the plain form, else by the XML reader; the
  // manager's texts are the XML reader's either way.
  void scannerOrReaderGiveTheSameTexts_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("plain");

    const QByteArray entry =
        "<translation><source>K</source><english>E</english>"
        "<chinese>\xE4\xB8\xAD</chinese></translation>";
    auto table = [&](const QByteArray& body) { return "<root>" + body + "</root>"; };
    QTest::newRow("mark and declaration")
        << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + table(entry) + "\r\n"
        << true;
    QTest::newRow("bare") << table(entry) << true;
    // Children may come in any order, and space between tags is dropped, but the tab, newline and
    // outer spaces inside the english text belong to it.
    QTest::newRow("space between tags")
        << QByteArray(
               "<root>\r\n\t<translation> <chinese>z</chinese>\n<source>K</source>\n"
               "<english> e\tf\ng </english>\n</translation>\r\n</root>")
        << true;
    // The first entry's english ends up as "x", the later child. The second entry has no key: both
    // lists hold it, yet the manager must count 1.
    QTest::newRow("empty, missing and repeated children")
        << table(
               "<translation><source>K</source><english></english><english>x</english>"
               "</translation><translation><english>no key</english></translation>")
        << true;
    QTest::newRow("other elements skipped")
        << table(
               "<note>n</note><translation><source>K</source><remark>r</remark>"
               "<english>E</english></translation>")
        << true;
    QTest::newRow("mark at the start of each text")
        << table(
               "<translation><source>\xEF\xBB\xBFK</source><english>\xEF\xBB\xBF"
               "E</english><chinese>\xEF\xBB\xBF\xE4\xB8\xAD</chinese></translation>"
               "<translation><source>K</source><chinese>\xEF\xBB\xBF\xEF\xBB\xBF</chinese>"
               "</translation>")
        << true;
    // The scanner must return both entries; choosing the first is left to the manager, which has
    // to answer "E" and not "later".
    QTest::newRow("first key wins")
        << table(entry + "<translation><source>K</source><english>later</english></translation>")
        << true;

    QTest::newRow("entities") << table(
                                     "<translation><source>K</source><english>a &amp; b &lt; "
                                     "&#x4E2D;</english></translation>")
                              << false;
    QTest::newRow("comment") << table("<!-- c -->" + entry) << false;
    QTest::newRow("cdata")
        << table("<translation><source>K</source><english><![CDATA[<b>]]></english></translation>")
        << false;
    // XML turns both \r\n and a lone \r into \n, so the text reads "a\nb\nc" and copying the bytes
    // as they stand would differ.
    QTest::newRow("carriage return in a text")
        << table("<translation><source>K</source><english>a\r\nb\rc</english></translation>")
        << false;
    QTest::newRow("attribute") << table("<translation id=\"1\"><source>K</source></translation>")
                               << false;
    QTest::newRow("self-closing child")
        << table("<translation><source>K</source><english/><chinese>z</chinese></translation>")
        << false;
    QTest::newRow("space in a tag")
        << table("<translation ><source >K</source ><english>E</english></translation>") << false;
    QTest::newRow("greater-than in a text")
        << table("<translation><source>K</source><english>a > b</english></translation>") << false;
    QTest::newRow("other encoding")
        << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
               table("<translation><source>K</source><english>caf\xE9</english></translation>")
        << false;
    // \xC3 opens a two-byte sequence, and "(" cannot continue it.
    QTest::newRow("malformed UTF-8")
        << table("<translation><source>K</source><english>a\xC3(</english></translation>") << false;
    QTest::newRow("UTF-8 cut off by a tag")
        << table("<translation><source>K</source><english>a\xC3</english></translation>") << false;
    // Only the entry after the note is a child of the root; a search for translation tags at any
    // depth would find two.
    QTest::newRow("nested skipped element")
        << table("<note><translation><source>K</source></translation></note>" + entry) << false;
    QTest::newRow("text between children")
        << table("<translation>x<source>K</source><english>E</english></translation>") << false;
    QTest::newRow("content after the root") << table(entry) + "<root/>" << false;
  }

  void scannerOrReaderGiveTheSameTexts() {
    QFETCH(QByteArray, xml);
    QFETCH(bool, plain);

    const std::vector<TranslationEntry> expected = readWithXmlReader(xml);
    std::vector<TranslationEntry> scanned;
    QCOMPARE(compkit::ScanTranslationTable(xml, &scanned), plain);
    // What a refused scan leaves in the vector is not checked.
    if (plain) {
      QVERIFY(scanned == expected);
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("table.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(xml), xml.size());
    // Closing flushes the buffered bytes, so that the manager reads the whole table from disk.
    file.close();
    manager()->LoadBusinessTranslation(file.fileName());
    std::map<QString, TranslationEntry> first;
    for (const TranslationEntry& entry : expected) {
      if (!entry.key.isEmpty()) {
        // emplace leaves an existing key alone, which gives the expected first-wins result.
        first.emplace(entry.key, entry);
      }
    }
    QCOMPARE(manager()->GetEntryCount(), int(first.size()));
    for (const auto& [key, entry] : first) {
      QCOMPARE(manager()->GetTranslation(key, TranslationManager::LANGUAGE_ENGLISH), entry.english);
      QCOMPARE(manager()->GetTranslation(key, TranslationManager::LANGUAGE_CHINESE), entry.chinese);
    }
  }

  // Unlike a file that can't be opened, this one costs the manager the table init loaded: TRANS_OK
  // has no text any more and comes back as the key itself.
  void brokenTableIsReported() {
    LogRecorder log;
    manager()->LoadBusinessTranslation(FIXTURE_DIR "/broken.xml");
    QVERIFY(log.contains(QtWarningMsg, "TranslationManager"));
    QCOMPARE(manager()->GetTranslation("TRANS_OK"), QString("TRANS_OK"));
  }
};

QTEST_GUILESS_MAIN(CompkitTest)
#include "compkit_test.moc"
