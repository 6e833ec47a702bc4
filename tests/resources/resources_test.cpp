// snapHost's embedded collections, read through Qt's resource system of this process (which links
// the same .qrc files with rcc's defaults), compkit on the real table, and the real snapHost
// executable loading the table at start-up.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>
#include <set>
#include <vector>

#include "capturerows.h"
#include "compkit/translationmanager.h"
#include "compkit/translationtablescanner.h"
#include "inventory.h"

namespace {

using compkit::TranslationManager;

// Set as the first statement of main and read by the Registration test. The generated resource
// code registers its data from static initialisers, so the value must be taken before anything
// inside main could register it as well.
bool registeredAtMainEntry = false;

// The leading colon makes QFile and QResource look in the resource system instead of on disk.
const char kTablePath[] = ":/translation/translation.xml";

// A path that cannot be opened gives the same empty array as an empty file. Callers notice it
// later: the table has no root element, a picture lacks its magic bytes, and two unreadable
// pictures count as one in the distinct set.
QByteArray readResource(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---------------------------------------------------------------------------------------------
// Translation table

struct Entry {
  // Text of the source element. It is not unique: a few keys occur two or three times in the
  // table.
  QString key;
  QString english;
  QString chinese;
  // Records which of the two accepted child orders the entry used; the texts themselves are stored
  // by element name, not by position.
  bool chineseFirst = false;
};

// Reads the table strictly; any deviation from the expected shape is reported in problem.
std::vector<Entry> parseTable(const QByteArray& data, QString* problem) {
  // Entries read before a deviation are still returned, so a caller must look at problem before
  // relying on them. A later deviation overwrites the text of an earlier one.
  std::vector<Entry> entries;
  QXmlStreamReader reader(data);
  // Empty input fails here as well, which is how an unreadable resource shows up as a missing root
  // element.
  if (!reader.readNextStartElement() || reader.name() != QLatin1String("root") ||
      !reader.attributes().isEmpty()) {
    *problem = QStringLiteral("no plain root element");
    return entries;
  }
  // Returns false both at the end tag of root and on a reader error; the checks after the loop
  // tell the two apart.
  while (reader.readNextStartElement()) {
    if (reader.name() != QLatin1String("translation") || !reader.attributes().isEmpty()) {
      *problem = QStringLiteral("unexpected element %1").arg(reader.name());
      return entries;
    }
    Entry entry;
    // Collecting the child names lets one string comparison check presence, number and order
    // together.
    QStringList order;
    while (reader.readNextStartElement()) {
      const QString name = reader.name().toString();
      order << name;
      if (!reader.attributes().isEmpty()) {
        *problem = QStringLiteral("attribute on %1").arg(name);
      }
      // Leaves the reader on the child's end tag, so the next call moves on to its sibling. A
      // nested element raises a reader error, which ends both loops and is reported at the end. A
      // name other than source or english lands in chinese; the order check below rejects an
      // unknown one.
      const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
      (name == QLatin1String("source")    ? entry.key
       : name == QLatin1String("english") ? entry.english
                                          : entry.chinese) = text;
    }
    const QString line = order.join(QLatin1Char(','));
    // A missing, repeated or unknown child gives a different string, for example "source,english",
    // and is reported with the index of the entry.
    if (line != QLatin1String("source,english,chinese") &&
        line != QLatin1String("source,chinese,english")) {
      *problem = QStringLiteral("children %1 in entry %2").arg(line).arg(entries.size());
    }
    entry.chineseFirst = line == QLatin1String("source,chinese,english");
    entries.push_back(entry);
  }
  // The loop stops on the end tag of root, so one more read has to reach the end of the document.
  // A comment after the root, for instance, would leave atEnd false.
  reader.readNext();
  if (reader.hasError() || !reader.atEnd()) {
    *problem = reader.hasError() ? reader.errorString() : QStringLiteral("content after root");
  }
  return entries;
}

// An empty problem means the table had the expected shape. The raw bytes are kept because some
// tests check line ends and the byte-order mark, which the parsed entries no longer show.
struct ParsedTable {
  QByteArray data;
  std::vector<Entry> entries;
  QString problem;
};

// The embedded table, read and parsed once for every test that looks at it.
const ParsedTable& parsedTable() {
  // A function-local static is built on the first call and lives until the process ends, so
  // pointers and references into it stay valid across tests.
  static const ParsedTable table = [] {
    ParsedTable parsed;
    parsed.data = readResource(QString::fromLatin1(kTablePath));
    parsed.entries = parseTable(parsed.data, &parsed.problem);
    return parsed;
  }();
  return table;
}

// googletest builds a new fixture object for each test, so the members are just pointers to the
// shared parse; the first use pays for the reading and parsing. The table is const, so no test can
// disturb another.
class TranslationTable : public ::testing::Test {
 protected:
  // Counts the entries that satisfy the predicate. The result is an int so that it compares with
  // the int constants of the inventory without mixing signedness.
  template <typename Predicate>
  int count(Predicate predicate) const {
    return static_cast<int>(std::count_if(entries->begin(), entries->end(), predicate));
  }

  const QByteArray* const data = &parsedTable().data;
  const std::vector<Entry>* const entries = &parsedTable().entries;
  const QString* const parseProblem = &parsedTable().problem;
};

TEST(Registration, CollectionsAreRegisteredBeforeMainRuns) {
  // Checks the remembered flag rather than the resource, because by now a collection registered
  // later, inside main, would be found too.
  EXPECT_TRUE(registeredAtMainEntry);
}

TEST(Registration, EntriesCarryAModificationTime) {
  // One sample each for the table, the top image directory and a nested one.
  for (const char* path : {kTablePath, ":/images/Zefo.ico", ":/images/business/capture/pin.svg"}) {
    SCOPED_TRACE(path);
    const QDateTime modified = QResource(QString::fromLatin1(path)).lastModified();
    EXPECT_TRUE(modified.isValid());
    EXPECT_GT(modified.toMSecsSinceEpoch(), 0);
  }
}

TEST_F(TranslationTable, ReadsWholeWithByteOrderMarkWhileStoredCompressed) {
  const QResource resource(QString::fromLatin1(kTablePath));
  ASSERT_TRUE(resource.isValid());
  // QResource describes the stored form: size() is the compressed length, while uncompressedSize()
  // and QFile below give the length after unpacking.
  EXPECT_EQ(resource.compressionAlgorithm(), QResource::ZlibCompression);
  EXPECT_EQ(resource.uncompressedSize(), kTableSize);
  // In int arithmetic 156808 * 3 / 10 is 470424 / 10 = 47042, so the stored form must be shorter
  // than 47042 bytes.
  EXPECT_LT(resource.size(), kTableSize * 3 / 10);  // the stored form saves at least 70 per cent

  QFile file(QString::fromLatin1(kTablePath));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.size(), kTableSize);
  EXPECT_EQ(data->size(), kTableSize);
  EXPECT_TRUE(data->startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
}

TEST_F(TranslationTable, PlainXmlWithCarriageReturnLineFeedEverywhere) {
  EXPECT_EQ(*parseProblem, QString());
  // If each line feed belongs to a CR LF pair, both counts agree; the next line does the same for
  // carriage returns. Together they exclude a lone one of either kind.
  EXPECT_EQ(data->count('\n'), data->count("\r\n"));
  EXPECT_EQ(data->count('\r'), data->count("\r\n"));
  EXPECT_TRUE(data->endsWith("</root>\r\n"));
  // Without references, comments, CDATA sections or a document type, the text of an element is
  // exactly the bytes between its tags, and a reader has nothing to resolve.
  for (const char* absent : {"&", "<!--", "<![CDATA[", "<!DOCTYPE"}) {
    SCOPED_TRACE(absent);
    EXPECT_FALSE(data->contains(absent));
  }
  const QByteArray body = data->mid(3);                   // fromUtf8 would drop the byte-order mark
  // fromUtf8 turns malformed sequences into U+FFFD, which encodes to other bytes, so the round
  // trip is equal just for valid input. Comparing inside EXPECT_TRUE keeps a failure from printing
  // the whole table.
  EXPECT_TRUE(QString::fromUtf8(body).toUtf8() == body);  // valid UTF-8
}

TEST_F(TranslationTable, EntriesAndChildOrders) {
  EXPECT_EQ(entries->size(), static_cast<std::size_t>(kTableEntries));
  // 939 - 48 = 891 entries have english before chinese. Both counts are checked so that a shift
  // between the two orders cannot hide behind an unchanged total.
  EXPECT_EQ(count([](const Entry& e) { return !e.chineseFirst; }), kTableEntries - 48);
  EXPECT_EQ(count([](const Entry& e) { return e.chineseFirst; }), 48);
}

TEST_F(TranslationTable, KeysAndDuplicates) {
  // Upper-case words joined by single underscores. A digit, a space, a bracket or a lower-case
  // letter makes a key not plain.
  static const QRegularExpression plain(QStringLiteral("^[A-Z]+(_[A-Z]+)*$"));
  std::map<QString, int> occurrences;
  for (const Entry& entry : *entries) {
    ++occurrences[entry.key];
  }
  // The totals fit together: the seven repeated keys below cover 3 + 6 * 2 = 15 entries, which is
  // 8 more than their number of keys, and 939 - 8 = 931.
  EXPECT_EQ(occurrences.size(), static_cast<std::size_t>(kDistinctKeys));
  std::map<QString, int> duplicated;
  for (const auto& [key, n] : occurrences) {
    if (n > 1) {
      duplicated[key] = n;
    }
  }
  const std::map<QString, int> expected = {
      {"TRANS_CANCEL", 3}, {"TRANS_CLOSE", 2}, {"TRANS_COPY", 2}, {"TRANS_DELETE", 2},
      {"TRANS_OK", 2},     {"TRANS_RETRY", 2}, {"TRANS_SEND", 2}};
  EXPECT_EQ(duplicated, expected);

  auto isPlain = [](const Entry& e) { return plain.match(e.key).hasMatch(); };
  // The 920 plain keys and the 19 others below make up the 939 entries. Of the plain ones 708 + 21
  // = 729 have the two prefixes counted next, which leaves 191 with another beginning.
  EXPECT_EQ(count(isPlain), 920);
  EXPECT_EQ(count([&](const Entry& e) { return isPlain(e) && e.key.startsWith("TRANS_"); }), 708);
  // The transposed prefix is part of the shipped keys. Correcting it in the table would break
  // lookups that use the existing spelling.
  EXPECT_EQ(count([&](const Entry& e) { return isPlain(e) && e.key.startsWith("TRNAS_"); }), 21);
  EXPECT_EQ(count([&](const Entry& e) { return !isPlain(e); }), 19);
  for (const char* odd : {"TRANS_[IMAGE]", "TRANS_GROUP_NUMBER:", "Unknown message type"}) {
    SCOPED_TRACE(odd);
    // operator[] inserts an absent key with the count 0, so a missing key fails here. The size of
    // the map was checked before, so the insertion does no harm.
    EXPECT_EQ(occurrences[QString::fromUtf8(odd)], 1);
  }
}

TEST_F(TranslationTable, DuplicatesDifferInPart) {
  // The set folds equal pairs of texts, so its size is 1 when all copies of a key agree and larger
  // when they differ in either language.
  std::map<QString, std::set<std::pair<QString, QString>>> texts;
  std::map<QString, int> occurrences;
  for (const Entry& entry : *entries) {
    texts[entry.key].insert({entry.english, entry.chinese});
    ++occurrences[entry.key];
  }
  int same = 0;
  int different = 0;
  for (const auto& [key, n] : occurrences) {
    if (n > 1) {
      (texts[key].size() > 1 ? different : same) += 1;
    }
  }
  // Both kinds must exist. Where the copies differ, the copy that a lookup picks decides the text
  // shown, so the order of the entries matters.
  EXPECT_GT(same, 0);
  EXPECT_GT(different, 0);
}

TEST_F(TranslationTable, TextStatistics) {
  EXPECT_EQ(count([](const Entry& e) { return e.english == e.chinese; }), 393);
  // An entry counts once if either text has the marker, however often it occurs there.
  auto holds = [](const Entry& e, const char* marker) {
    return e.english.contains(QLatin1String(marker)) || e.chinese.contains(QLatin1String(marker));
  };
  EXPECT_EQ(count([&](const Entry& e) { return holds(e, "%1"); }), 61);
  EXPECT_EQ(count([&](const Entry& e) { return holds(e, "%s"); }), 17);
  // A placeholder is in both texts or in neither.
  for (const char* marker : {"%1", "%s"}) {
    // Comparing the two bools with != picks the entries where exactly one language has the marker.
    EXPECT_EQ(count([&](const Entry& e) {
                return e.english.contains(QLatin1String(marker)) !=
                       e.chinese.contains(QLatin1String(marker));
              }),
              0)
        << marker;
  }
  EXPECT_EQ(count([](const Entry& e) {
              return e.key.isEmpty() || e.english.isEmpty() || e.chinese.isEmpty();
            }),
            0);
}

TEST_F(TranslationTable, CaptureRowsExactlyAndInOrder) {
  const auto& rows = captureRows();
  // The capture rows are expected as one unbroken run of the table, so the first key alone fixes
  // where the run starts, and first[i] is then compared with rows[i].
  auto first = std::find_if(entries->begin(), entries->end(), [&](const Entry& e) {
    return e.key == QLatin1String(rows.front().key);
  });
  ASSERT_LE(first + rows.size(), entries->end());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].key);
    const Entry& entry = first[i];
    EXPECT_EQ(entry.key, QString::fromUtf8(rows[i].key));
    EXPECT_EQ(entry.english, QString::fromUtf8(rows[i].english));
    EXPECT_EQ(entry.chinese, QString::fromUtf8(rows[i].chinese));
    // A capture key must be unique in the whole table; otherwise a copy outside the run could
    // supply the text of a lookup.
    EXPECT_EQ(count([&](const Entry& e) { return e.key == entry.key; }), 1);
  }
  // The last Chinese text ends in a space after the full-width bracket. This fails if the text is
  // trimmed anywhere on its way into the table or out of the parser.
  EXPECT_TRUE(first[rows.size() - 1].chinese.endsWith(QString::fromUtf8("） ")));
}

// ---------------------------------------------------------------------------------------------
// compkit on the real table

class CompkitOnTable : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The manager is a singleton of the process, so
  // the loaded table and the current language carry over from one test to the next.
  static void SetUpTestSuite() {
    TranslationManager::GetInstance()->LoadBusinessTranslation(QString::fromLatin1(kTablePath));
  }
  TranslationManager* manager = TranslationManager::GetInstance();
};

TEST_F(CompkitOnTable, LoadsEveryDistinctKey) {
  // Duplicates collapse on loading, so the count is 931 keys and not the 939 entries of the file.
  EXPECT_EQ(manager->GetEntryCount(), kDistinctKeys);
}

// The manager reads the shipped table with its own scanner; every entry is the XML reader's.
TEST_F(CompkitOnTable, ScannerReadsEveryEntryAsTheXmlReaderDoes) {
  const ParsedTable& table = parsedTable();
  ASSERT_EQ(table.problem, QString());
  std::vector<compkit::TranslationEntry> scanned;
  ASSERT_TRUE(compkit::ScanTranslationTable(table.data, &scanned));
  // Equal sizes make the index valid in both lists. The scanner is expected to report repeated
  // keys as separate entries, in file order; they are not merged at this stage.
  ASSERT_EQ(scanned.size(), table.entries.size());
  for (std::size_t i = 0; i < scanned.size(); ++i) {
    SCOPED_TRACE(table.entries[i].key.toStdString());
    EXPECT_EQ(scanned[i].key, table.entries[i].key);
    EXPECT_EQ(scanned[i].english, table.entries[i].english);
    EXPECT_EQ(scanned[i].chinese, table.entries[i].chinese);
  }
}

TEST_F(CompkitOnTable, EveryKeyTranslatesAsTheXmlReaderReadsIt) {
  std::map<QString, const Entry*> first;
  for (const Entry& entry : parsedTable().entries) {
    // emplace leaves an existing key alone, so the map keeps the first entry of a repeated key,
    // the same choice that is expected of the manager. The pointers refer to the static table and
    // stay valid.
    first.emplace(entry.key, &entry);
  }
  // With equal counts, and each key looked up below, the manager can hold no key that the table
  // lacks.
  ASSERT_EQ(manager->GetEntryCount(), static_cast<int>(first.size()));
  for (const auto& [key, entry] : first) {
    SCOPED_TRACE(key.toStdString());
    EXPECT_EQ(manager->GetTranslation(key, TranslationManager::LANGUAGE_ENGLISH), entry->english);
    EXPECT_EQ(manager->GetTranslation(key, TranslationManager::LANGUAGE_CHINESE), entry->chinese);
  }
}

TEST_F(CompkitOnTable, TranslatesCaptureRowsInBothLanguages) {
  for (auto language :
       {TranslationManager::LANGUAGE_CHINESE, TranslationManager::LANGUAGE_ENGLISH}) {
    // The lookup below passes no language and so depends on this setting. It stays in the
    // singleton after the test, with English set last.
    manager->SetCurrentLanguageType(language);
    for (const CaptureRow& row : captureRows()) {
      SCOPED_TRACE(row.key);
      const bool english = language == TranslationManager::LANGUAGE_ENGLISH;
      EXPECT_EQ(manager->GetTranslation(QString::fromUtf8(row.key)),
                QString::fromUtf8(english ? row.english : row.chinese));
    }
  }
}

TEST_F(CompkitOnTable, FirstEntryOfADuplicatedKeyWins) {
  struct Case {
    const char* key;
    const char* english;
    const char* chinese;
    const char* laterEnglish;  // of a later entry with the same key
  };
  const Case cases[] = {
      {"TRANS_CANCEL", "Cancel", "取消", "取消"},
      {"TRANS_DELETE", "Delete", "删除", "Delete file"},
      {"TRANS_RETRY", "Retry", "重试", "Try again"},
      {"TRANS_CLOSE", "Close", "关闭", "关闭"},
      {"TRANS_OK", "OK", "确定", "OK"},
  };
  const std::vector<Entry>& table = parsedTable().entries;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const QString key = QString::fromUtf8(c.key);
    // Searching from the back finds the last copy of the key, which proves that the table really
    // holds the later text the manager has to ignore. For TRANS_DELETE the last copy says "Delete
    // file" while the lookup must give "Delete".
    const auto later =
        std::find_if(table.rbegin(), table.rend(), [&](const Entry& e) { return e.key == key; });
    ASSERT_NE(later, table.rend());
    EXPECT_EQ(later->english, QString::fromUtf8(c.laterEnglish));
    EXPECT_EQ(manager->GetTranslation(key, TranslationManager::LANGUAGE_ENGLISH),
              QString::fromUtf8(c.english));
    EXPECT_EQ(manager->GetTranslation(key, TranslationManager::LANGUAGE_CHINESE),
              QString::fromUtf8(c.chinese));
  }
}

TEST_F(CompkitOnTable, MissingKeyGivesTheKeyItself) {
  // Three of these are near misses of real keys: other letter case, a trailing space, and lower
  // case inside the brackets. They show that a lookup is exact, with no trimming or case folding.
  for (const char* key : {"TRANS_NOT_IN_THE_TABLE", "trans_screenshot_pin", "TRANS_SCREENSHOT_PIN ",
                          "TRANS_[image]"}) {
    SCOPED_TRACE(key);
    for (auto language :
         {TranslationManager::LANGUAGE_CHINESE, TranslationManager::LANGUAGE_ENGLISH}) {
      EXPECT_EQ(manager->GetTranslation(QString::fromUtf8(key), language), QString::fromUtf8(key));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Image set

std::vector<QString> imagePaths() {
  std::vector<QString> paths;
  QDirIterator it(QStringLiteral(":/images"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    paths.push_back(it.next());
  }
  // QDirIterator promises no order; sorting makes the tests visit the pictures, and report
  // failures, in the same order on each run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(Images, InventoryByDirectoryAndKind) {
  using Kinds = std::map<QString, int>;
  // Each directory lists its own files only, so a picture in calendar/loading does not count for
  // calendar. The numbers add up to 451 svg, 36 png, 1 gif and 1 ico, which is the 489 of
  // kPictureCount.
  const std::map<QString, Kinds> expected = {
      {":/images", {{"svg", 248}, {"png", 16}, {"ico", 1}}},
      {":/images/gif", {{"svg", 8}}},
      {":/images/fileicon", {{"png", 19}}},
      {":/images/label", {{"svg", 3}}},
      {":/images/button", {{"svg", 36}}},
      {":/images/toobar", {{"svg", 11}}},
      {":/images/business/search", {{"svg", 2}, {"png", 1}, {"gif", 1}}},
      {":/images/business/calendar", {{"svg", 54}}},
      {":/images/business/calendar/attachment_icon", {{"svg", 32}}},
      {":/images/business/calendar/loading", {{"svg", 24}}},
      {":/images/business/calendar/source_icon", {{"svg", 14}}},
      {":/images/business/capture", {{"svg", 19}}},
  };
  const std::vector<QString> paths = imagePaths();
  std::map<QString, Kinds> found;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    // path() is the immediate parent directory and suffix() the part after the last dot. Missing
    // map entries start at 0, so an unexpected directory or kind appears in found and fails the
    // comparison.
    ++found[info.path()][info.suffix()];
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(paths.size(), static_cast<std::size_t>(kPictureCount));
}

TEST(Images, NamedFilesAndTheToobarSpelling) {
  QStringList present = {"Zefo.ico",
                         "toobar/close.svg",
                         "toobar/next_page.svg",
                         "toobar/pre_page.svg",
                         "label/language_icon.svg",
                         "label/loading.svg",
                         "label/loading_failed.svg",
                         "business/search/arrow_line_right.svg",
                         "business/search/bk_nofile.png",
                         "business/search/session_msg_history_icon.svg",
                         "business/search/sync_loading.gif",
                         "fileicon/icon_file_pdf.png"};
  // The eight numbered files and the three named above are all 11 of the toobar directory, and
  // add_1 to add_8 are all 8 of gif.
  for (int i = 1; i <= 8; ++i) {
    present << QStringLiteral("toobar/%1.svg").arg(i) << QStringLiteral("gif/add_%1.svg").arg(i);
  }
  for (const char* tool :
       {"arrow_shot_solid", "arrow_shot_stroke", "arrow_up_right", "bold", "box_select", "check",
        "close", "download", "ellipse", "fill", "mosaic", "pin", "pin_soild", "rectangle", "redo",
        "rename", "to_text", "to_text_cancel", "undo"}) {
    // The 19 names cover the whole capture directory, so a renamed file fails here even though the
    // inventory count stays the same.
    present << QStringLiteral("business/capture/%1.svg").arg(QLatin1String(tool));
  }
  for (const QString& name : present) {
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/") + name)) << name.toStdString();
  }
  EXPECT_TRUE(QFile::exists(":/images/toobar/close.svg"));
  EXPECT_TRUE(QFile::exists(":/images/business/capture/mosaic.svg"));
  // Resource paths are matched literally, so code has to use the toobar spelling; the usual one
  // must not exist beside it.
  EXPECT_FALSE(QFile::exists(":/images/toolbar/close.svg"));
  EXPECT_FALSE(QFileInfo(":/images/toolbar").exists());

  static const QRegularExpression fileIcon(QStringLiteral("^icon_file_[a-z]+\\.png$"));
  const QStringList icons = QDir(QStringLiteral(":/images/fileicon")).entryList(QDir::Files);
  EXPECT_EQ(icons.size(), 19);
  for (const QString& icon : icons) {
    EXPECT_TRUE(fileIcon.match(icon).hasMatch()) << icon.toStdString();
  }
}

TEST(Images, EveryPictureIsDistinct) {
  QSet<QByteArray> contents;
  for (const QString& path : imagePaths()) {
    contents.insert(readResource(path));
  }
  // Identical bytes fold into one set element, so 489 elements mean that no two pictures have the
  // same content.
  EXPECT_EQ(contents.size(), kPictureCount);
}

TEST(Images, SvgFilesParseAsDrawings) {
  static const QRegularExpression viewBox(QStringLiteral("^0 0 [0-9.]+ [0-9.]+$"));
  int checked = 0;
  for (const QString& path : imagePaths()) {
    if (!path.endsWith(QLatin1String(".svg"))) {
      continue;
    }
    SCOPED_TRACE(path.toStdString());
    QXmlStreamReader reader(readResource(path));
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QLatin1String("svg"));
    EXPECT_EQ(reader.namespaceUri(), QLatin1String("http://www.w3.org/2000/svg"));
    const QXmlStreamAttributes attributes = reader.attributes();
    EXPECT_TRUE(viewBox.match(attributes.value("viewBox")).hasMatch());
    for (const char* side : {"width", "height"}) {
      // toInt gives 0 for a missing attribute, a fraction or a value with a unit such as "24px",
      // so these fail the lower bound of 12.
      const int length = attributes.value(QLatin1String(side)).toInt();
      EXPECT_GE(length, 12) << side;
      EXPECT_LE(length, 200) << side;
    }
    int shapes = 0;
    // atEnd also becomes true after an error, so malformed input ends the loop and is caught by
    // hasError below. Each start tag under the root counts, groups and definitions included.
    while (!reader.atEnd()) {
      if (reader.readNext() == QXmlStreamReader::StartElement) {
        ++shapes;
      }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_GT(shapes, 0);
    ++checked;
  }
  // The sum is 451. Together with the 38 raster files of the next test it accounts for all 489
  // pictures.
  EXPECT_EQ(checked, 248 + 8 + 3 + 36 + 11 + 2 + 54 + 32 + 24 + 14 + 19);
}

TEST(Images, RasterFilesHaveValidHeadersAndDecode) {
  struct Kind {
    const char* suffix;
    QByteArray magic;
    int frames;
  };
  // The explicit length matters for the ico entry: its bytes begin with zero, and a constructor
  // that stops at the first zero would give an empty prefix, which fits any file.
  const Kind kinds[] = {{"png", QByteArray("\x89PNG\r\n\x1a\n", 8), 1},
                        {"gif", QByteArray("GIF89a"), 8},
                        {"ico", QByteArray("\0\0\1\0\3\0", 6), 3}};
  int checked = 0;
  for (const QString& path : imagePaths()) {
    for (const Kind& kind : kinds) {
      // An svg matches none of the kinds and is passed over; the count at the end makes sure that
      // no raster file is skipped this way.
      if (QFileInfo(path).suffix() != QLatin1String(kind.suffix)) {
        continue;
      }
      SCOPED_TRACE(path.toStdString());
      EXPECT_TRUE(readResource(path).startsWith(kind.magic));
      QImageReader reader(path);
      EXPECT_EQ(reader.format(), QByteArray(kind.suffix));
      EXPECT_EQ(reader.imageCount(), kind.frames);
      // Reads the first frame. The size limits below therefore apply to that frame alone, also for
      // the animation and the icon.
      const QImage image = reader.read();
      ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
      EXPECT_GE(std::min(image.width(), image.height()), 16);
      EXPECT_LE(std::max(image.width(), image.height()), 280);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 16 + 1 + 19 + 1 + 1);
}

TEST(Compression, ElevenImagesAndTheTableAreStoredCompressed) {
  std::set<QString> compressed;
  std::vector<QString> paths = imagePaths();
  paths.push_back(QString::fromLatin1(kTablePath));
  for (const QString& path : paths) {
    const QResource resource(path);
    // By default rcc keeps the compressed form only where it saves enough, so most pictures are
    // stored as they are. The expected set has 12 members: the table, the icon and ten svg files.
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
      EXPECT_EQ(resource.compressionAlgorithm(), QResource::ZlibCompression) << path.toStdString();
      compressed.insert(path);
    }
  }
  std::set<QString> expected = {kTablePath, ":/images/Zefo.ico"};
  for (const char* name : {"chat", "contact", "group", "file", "search", "calendar", "notice",
                           "favorite", "network", "history"}) {
    expected.insert(QStringLiteral(":/images/empty_%1.svg").arg(QLatin1String(name)));
  }
  EXPECT_EQ(compressed, expected);
}

// ---------------------------------------------------------------------------------------------
// The real executable

TEST(SnapHostProcess, LoadsTheEmbeddedTableAtStartUp) {
  // Declared before process and so destroyed after it: if an assertion leaves the test early,
  // QProcess kills a running child before its working directory is removed.
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  // The log files are looked for in this directory below the child's working directory, so it has
  // to exist before the start.
  ASSERT_TRUE(QDir(directory.path()).mkdir(QStringLiteral("logs")));
  QProcess process;
  process.setWorkingDirectory(directory.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the program run on a machine without a display.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(SNAPHOST_PATH), QStringList());  // no suffix: loads, then ends
  // Also false when the program could not be started, so a wrong path fails here too.
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);

  QByteArray log;
  const QDir logs(directory.filePath(QStringLiteral("logs")));
  // The test does not depend on the name or number of the log files; it searches their joined
  // contents.
  for (const QString& name : logs.entryList(QDir::Files)) {
    QFile file(logs.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    log += file.readAll();
  }
  EXPECT_TRUE(log.contains("TranslationManager loaded " + QByteArray::number(kDistinctKeys) +
                           " keys from \":/translation/translation.xml\""))
      << log.toStdString();
  EXPECT_FALSE(log.contains("cannot open")) << log.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  // Has to stay the first statement: the flag must show what was registered before any code in
  // main ran. This is also why the test has its own main.
  registeredAtMainEntry = QFile::exists(QString::fromLatin1(kTablePath));
  // Built before the tests run, as image format plugins are found through the application's
  // library paths. It also takes Qt's own options out of argv before googletest reads the rest.
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
