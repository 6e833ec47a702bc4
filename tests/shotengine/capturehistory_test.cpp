// The history of capture regions as logic and as a file: what is kept, how stepping skips other
// layouts, the chosen colours kept beside the regions, the file's permissions, a damaged file and
// a file that cannot be written.
#include <QtTest>

#include <sys/stat.h>

#include "core/desktoplayout.h"
#include "editor/capturehistory.h"
#include "editor/editormodes.h"

using shotengine::CaptureHistory;
using shotengine::DesktopLayout;
using shotengine::EditorModes;
using shotengine::Selection;
using Entry = CaptureHistory::Entry;

namespace {

// The layouts are compared as plain text here, so any two different strings can stand for two
// desktops.
const QString kOne = QStringLiteral("one");
const QString kTwo = QStringLiteral("two");

// Each n gives a different region that is never empty for n from 0 upwards: entry(0) is 10 by 20
// at the origin, entry(3) is 13 by 23 at (3, 6).
Entry entry(int n, const QString& layout) {
  return {QRect(n, 2 * n, 10 + n, 20 + n), layout};
}

// The mask drops the file type bits and leaves the permissions. If stat fails the result is -1,
// which equals no real mode.
int modeBits(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// True only if all bytes were accepted. The file is closed on return, so the bytes are on disk
// before a history reads it.
bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// The slots share one temporary directory, which is removed with the object. Tests therefore use
// different file names, or write or remove their file first.
class CaptureHistoryTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

 private slots:
  // QtTest skips the remaining tests when initTestCase fails, so none of them runs without a
  // directory.
  void initTestCase() { QVERIFY(dir.isValid()); }

  void keepsTheLastTwentyInAFileOfTheOwner() {
    const QString file = path("kept.json");
    // A file made by others with wider permissions is replaced by one of the owner's alone.
    QVERIFY(writeFile(file, "{}"));
    // Leaves the mode at 0604, so the 0600 checked at the end must come from the history's own
    // writing.
    QVERIFY(QFile::setPermissions(
        file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    // Has to come before the constructor, which logs while it reads "{}". QtTest also fails the
    // test if the message never arrives, so this line checks the warning as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("capture history .* ignored"));
    CaptureHistory history(file);
    QVERIFY(history.entries().isEmpty());
    QList<Entry> added;
    for (int n = 0; n < CaptureHistory::kLimit + 3; ++n) {
      // Alternating the layouts shows that the limit counts all entries together and not those of
      // each layout.
      added << entry(n, n % 2 ? kOne : kTwo);
      QVERIFY(history.add(added.last()));
    }
    // With kLimit + 3 captures added, dropping the first three leaves the kLimit newest, oldest
    // first.
    const QList<Entry> newest = added.mid(3);
    QCOMPARE(history.entries(), newest);
    // A new object over the same path sees just what reached the file.
    QCOMPARE(CaptureHistory(file).entries(), newest);
    QCOMPARE(modeBits(file), 0600);
    // Nothing but the file is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.json")});
  }

  void stepsThroughItsLayoutOnly() {
    // Built without a path, so this history lives in memory alone.
    CaptureHistory history;
    for (int n = 1; n <= 5; ++n) {
      // Entries 1, 2, 4 and 5 belong to the first layout and entry 3 to the second, so steps in
      // the first go 5, 4, 2, 1.
      history.add(entry(n, n == 3 ? kTwo : kOne));
    }
    using Step = std::optional<QRect>;
    // A fresh history stands behind its newest entry, so there is nothing further forward.
    QCOMPARE(history.step(1, kOne), Step());
    QCOMPARE(history.step(-1, kOne), Step(entry(5, kOne).region));
    QCOMPARE(history.step(-1, kOne), Step(entry(4, kOne).region));
    QCOMPARE(history.step(-1, kOne), Step(entry(2, kOne).region));
    QCOMPARE(history.step(-1, kOne), Step(entry(1, kOne).region));
    // A step past the oldest gives nothing and keeps the position: the next step forward reaches
    // 2, not 1 again.
    QCOMPARE(history.step(-1, kOne), Step());
    QCOMPARE(history.step(1, kOne), Step(entry(2, kOne).region));
    QCOMPARE(history.step(1, kOne), Step(entry(4, kOne).region));
    // The position is shared by the layouts. It stands at entry 4, so one step back in the second
    // layout finds entry 3.
    QCOMPARE(history.step(-1, kTwo), Step(entry(3, kTwo).region));
    QCOMPARE(history.step(-1, QStringLiteral("three")), Step());
    // A new capture starts the steps again from the newest.
    history.add(entry(6, kOne));
    QCOMPARE(history.step(-1, kOne), Step(entry(6, kOne).region));
  }

  void keepsTheChosenColoursBesideTheRegions() {
    const QString file = path("colours.json");
    QFile::remove(file);
    // Five colours, one more than the four that are kept.
    const QList<QColor> colours{QColor(0x12, 0x34, 0x56), QColor(0xab, 0xcd, 0xef), QColor(0, 0, 1),
                                QColor(255, 255, 254), QColor(9, 9, 9)};
    {
      CaptureHistory history(file);
      QVERIFY(history.colours().isEmpty());
      QVERIFY(history.add(entry(1, kOne)));
      // More than the row keeps: the first ones stay.
      QVERIFY(history.setColours(colours));
      QCOMPARE(history.colours(), colours.mid(0, 4));
      // Writing colours must leave the file as private as writing regions does.
      QCOMPARE(modeBits(file), 0600);
      // The same colours again change nothing, so nothing is written.
      QVERIFY(QFile::rename(file, file + ".kept"));
      // With the file moved away, any write would create it again, so its absence proves that none
      // took place. The five colours must be cut to four before they are compared, or they would
      // differ from the kept ones.
      QVERIFY(history.setColours(colours));
      QVERIFY(!QFile::exists(file));
      QVERIFY(QFile::rename(file + ".kept", file));
    }
    {
      // The colours and the regions read back, and a capture keeps the colours.
      CaptureHistory history(file);
      QCOMPARE(history.colours(), colours.mid(0, 4));
      QCOMPARE(history.entries(), QList<Entry>{entry(1, kOne)});
      // Adding a capture rewrites the file, which must carry along the colours read from it.
      QVERIFY(history.add(entry(2, kOne)));
    }
    const CaptureHistory reread(file);
    QCOMPARE(reread.colours(), colours.mid(0, 4));
    QCOMPARE(reread.entries(), (QList<Entry>{entry(1, kOne), entry(2, kOne)}));
    // A history written before colours were kept gives its regions and no colours.
    QVERIFY(writeFile(
        file, R"({"version":1,"regions":[{"x":1,"y":2,"width":3,"height":4,"layout":"one"}]})"));
    const CaptureHistory older(file);
    QCOMPARE(older.entries(), (QList<Entry>{{QRect(1, 2, 3, 4), kOne}}));
    QVERIFY(older.colours().isEmpty());
  }

  void layoutsDifferByRectangleAndRatio() {
    const DesktopLayout one({{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), 1}});
    // Same first rectangle as the layout above, but half the second one and a ratio of 2, as 800 /
    // 2 = 400. The key has to reflect more than the first rectangle.
    const DesktopLayout scaled({{QRect(0, 0, 800, 600), QRect(0, 0, 400, 300), 2}});
    const DesktopLayout two({{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), 1},
                             {QRect(800, 0, 800, 600), QRect(800, 0, 800, 600), 1}});
    const QStringList keys{CaptureHistory::layoutKey(one), CaptureHistory::layoutKey(scaled),
                           CaptureHistory::layoutKey(two)};
    // The set drops equal keys, so its size matches the list only if all three differ.
    QCOMPARE(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());
    // Two layouts built separately from equal values must share a key; otherwise a region saved by
    // one process would not be found again by the next.
    QCOMPARE(CaptureHistory::layoutKey(one),
             CaptureHistory::layoutKey(
                 DesktopLayout({{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), 1}})));
  }

  void aDamagedFileIsIgnored_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The valid base text. The rows after the first change it in one place each, apart from the
    // one with no regions, so a failing row points at one rule.
    const QByteArray good =
        R"({"version":1,"regions":[{"x":1,"y":2,"width":3,"height":4,"layout":"one"}]})";
    QTest::newRow("not json") << QByteArray("\x89PNG\r\n garbage");
    // Cuts off the closing brackets and part of the last string, as an interrupted write might.
    QTest::newRow("cut short") << good.left(good.size() - 5);
    QTest::newRow("no regions") << QByteArray(R"({"version":1})");
    QTest::newRow("another version") << QByteArray(good).replace("\"version\":1", "\"version\":9");
    QTest::newRow("a region without height")
        << QByteArray(good).replace("\"height\":4", "\"tall\":4");
    QTest::newRow("an empty region") << QByteArray(good).replace("\"width\":3", "\"width\":0");
    QTest::newRow("a layout that is no text") << QByteArray(good).replace("\"one\"", "[1]");
    // The sequence "]}" occurs once, at the end, so the colours are added after a complete list of
    // regions. The rows below then damage the colours while the regions stay valid.
    const QByteArray coloured = QByteArray(good).replace("]}", "],\"colours\":[\"#123456\"]}");
    QTest::newRow("colours that are no list")
        << QByteArray(coloured).replace("[\"#123456\"]", "\"#123456\"");
    QTest::newRow("a colour that is no hex") << QByteArray(coloured).replace("#123456", "#12345z");
    // 1193046 is 0x123456, the same colour as a number; only the text form is accepted.
    QTest::newRow("a colour that is no text")
        << QByteArray(coloured).replace("\"#123456\"", "1193046");
  }

  void aDamagedFileIsIgnored() {
    QFETCH(QByteArray, bytes);
    const QString file = path("damaged.json");
    // Runs once for each data row. Opening for writing truncates the file, so the history saved by
    // the previous row is gone.
    QVERIFY(writeFile(file, bytes));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("capture history .* ignored"));
    CaptureHistory history(file);
    QVERIFY(history.entries().isEmpty());
    // One bad part discards the whole file: in the rows with damaged colours the regions are valid
    // and are still not offered.
    QVERIFY(history.colours().isEmpty());
    QCOMPARE(history.step(-1, kOne), std::optional<QRect>());
    // The next capture replaces it with a history that reads back.
    QVERIFY(history.add(entry(7, kOne)));
    QCOMPARE(CaptureHistory(file).entries(), QList<Entry>{entry(7, kOne)});
  }

  void aFileThatCannotBeWrittenIsLogged() {
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("capture history .* not written"));
    // The directory "missing" is never created, so the file cannot be opened for writing whatever
    // rights the user has.
    CaptureHistory history(path("missing/history.json"));
    QVERIFY(!history.add(entry(1, kOne)));
    // The region is still offered in this process.
    QCOMPARE(history.step(-1, kOne), std::optional<QRect>(entry(1, kOne).region));
  }

  void aRegionIsTakenOnlyWhileNoneIsMadeOrMarked() {
    EditorModes modes;
    // Before a region exists the keys act at the pointer, afterwards on the region.
    QVERIFY(modes.keysActAtPointer());
    QVERIFY(modes.takeRegion());
    QVERIFY(!modes.keysActAtPointer());
    QCOMPARE(modes.mode(), EditorModes::Selected);
    // A region that is merely selected may be replaced by another one; it is refused only while a
    // drag or a dialog is open, or after the end.
    QVERIFY(modes.takeRegion());
    QCOMPARE(modes.press(Qt::LeftButton, Selection::TopLeft), EditorModes::AdjustRegion);
    QVERIFY(!modes.takeRegion());
    // Finishes the adjustment, which is needed before the dialog can open in the next step.
    modes.release(false);
    QVERIFY(modes.openDialog());
    QVERIFY(!modes.takeRegion());
    modes.closeDialog();
    QVERIFY(modes.end());
    // The end is final: the refused call must also leave the mode at Finished.
    QVERIFY(!modes.takeRegion());
    QCOMPARE(modes.mode(), EditorModes::Finished);
  }
};

// Runs with a QCoreApplication and needs no display, which is enough as the tests use plain value
// types such as QRect and QColor.
QTEST_GUILESS_MAIN(CaptureHistoryTest)
#include "capturehistory_test.moc"
