// The shipped engine. The first three functions run under the offscreen platform, the others
// under Xvfb (see CMakeLists.txt).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

#include "ScreenshotManager.h"
#include "fulldisk.h"

namespace {

// The arguments of one callback, plus whether it ran on the application's thread.
struct Result {
  int code;
  int socketHandle;
  QString path;
  QJsonObject extra;
  bool onGuiThread;
};

const QString kShot = QStringLiteral("shot.png");

// What a file at the capture path held before: a capture taken earlier.
QByteArray earlierCapture() {
  // At 40 by 30 it cannot be mistaken for a new capture of the 800 by 600 screen.
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return shotest::pngBytes(image);
}

}  // namespace

class ShotEngineTest : public QObject {
  Q_OBJECT

 private:
  // One engine serves all test functions, so whatever a test leaves pending would reach the next
  // one; this is why each waits for its results.
  ScreenshotManager* engine = ScreenshotManager::getInstance();
  QList<Result> results;

  ScreenshotManager::Callback recorder() {
    // Appends in order of delivery; the handle tells which request a result answers.
    return [this](int code, int handle, std::wstring path, QJsonObject extra) {
      results << Result{code, handle, QString::fromStdWString(path), extra,
                        QThread::currentThread() == qApp->thread()};
    };
  }

  // The return value only says whether the engine took the request. The outcome arrives later
  // through recorder(), once the event loop runs.
  bool start(int handle, const QString& path, const QString& savePath = QString()) {
    return engine->start(recorder(), handle, path.toStdWString(), "1", savePath.toStdWString(),
                         L"session", 1);
  }

 private slots:
  void init() { results.clear(); }

  void grabFailsWithoutScreen() {
    QTemporaryDir dir;
    const QString path = dir.filePath("shot.png");
    QSignalSpy tracks(engine, &ScreenshotManager::UserTrack);
    QVERIFY(start(17, path));
    QCOMPARE(engine->SocketHandle(), 17);
    // The callback must not run inside start(): nothing is recorded until the wait below lets
    // events through.
    QVERIFY(results.isEmpty());
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results[0].code, int(ScreenshotManager::GrabFailed));
    QCOMPARE(results[0].socketHandle, 17);
    QCOMPARE(results[0].path, path);
    QVERIFY(results[0].extra.value("error").isString());
    QVERIFY(results[0].onGuiThread);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(tracks.count(), 1);
    QCOMPARE(tracks[0][0].toString(), QString("screenshot_failed"));
  }

  void exitCancelsUndeliveredCaptures() {
    // No events are processed between these calls, so both captures are still undelivered when
    // exit() is called.
    QVERIFY(start(4, "/tmp/one.png"));
    QVERIFY(start(5, "/tmp/two.png"));
    engine->exit();
    QTRY_COMPARE(results.size(), 2);
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(results[i].code, int(ScreenshotManager::CaptureCancelled));
      // Cancelled requests are still answered, each with its own handle and in the order they were
      // started: 4, then 5.
      QCOMPARE(results[i].socketHandle, 4 + i);
      QCOMPARE(results[i].extra.value("error").toString(), QString("cancelled"));
    }
    // exit() is not final; a later request must be taken and must not inherit the cancellation.
    QVERIFY(start(6, "/tmp/three.png"));
    QTRY_COMPARE(results.size(), 3);
    QCOMPARE(results[2].socketHandle, 6);
    QVERIFY(results[2].code != ScreenshotManager::CaptureCancelled);
  }

  void exitWithNothingPending() {
    QSignalSpy tracks(engine, &ScreenshotManager::UserTrack);
    // With nothing pending, this call must neither report a cancellation nor leave one behind for
    // the next capture, hence exactly one track.
    engine->exit();
    QVERIFY(start(8, "/tmp/after-exit.png"));
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results[0].socketHandle, 8);
    QCOMPARE(tracks.count(), 1);
    QVERIFY(tracks[0][0].toString() != QString("screenshot_cancelled"));
  }

  void capturesTheScreen() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("截图.png"));
    const QString savePath = dir.filePath("saved.png");
    QSignalSpy saved(engine, &ScreenshotManager::ReportCaptureFile);
    QVERIFY(start(9, path, savePath));
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].path, path);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(screen, QSize(800, 600));
    QCOMPARE(QImage(path, "PNG").size(), screen);
    QCOMPARE(QImage(savePath, "PNG").size(), screen);
    // Compares the whole object, so a successful capture may not carry further keys such as
    // "error".
    QCOMPARE(results[0].extra,
             (QJsonObject{{"width", 800}, {"height", 600}, {"savepath", savePath}}));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved[0][0].toString(), savePath);
  }

  void reportsWriteAndSaveFailures() {
    QTemporaryDir dir;
    // Two requests in a row: the first cannot write the capture itself, the second writes it but
    // has no folder for the copy. Their results must come back in that order.
    QVERIFY(start(1, dir.filePath("missing/shot.png")));
    QVERIFY(start(2, dir.filePath("shot.png"), dir.filePath("missing/saved.png")));
    QTRY_COMPARE(results.size(), 2);
    QCOMPARE(results[0].code, int(ScreenshotManager::WriteFailed));
    QCOMPARE(results[1].code, int(ScreenshotManager::SaveFailed));
    QVERIFY(results[0].extra.value("error").isString());
    QVERIFY(results[1].extra.value("error").isString());
  }

  void fullDiskLeavesThePathAsItWas_data() {
    QTest::addColumn<bool>("onTmpfs");
    QTest::addColumn<bool>("earlier");
    // Every write to /dev/full fails for lack of space, so this row needs no mount, unlike the
    // tmpfs rows.
    QTest::newRow("/dev/full") << false << false;
    QTest::newRow("full tmpfs, over an earlier capture") << true << true;
    QTest::newRow("full tmpfs, new file") << true << false;
  }

  void fullDiskLeavesThePathAsItWas() {
    QFETCH(bool, onTmpfs);
    QFETCH(bool, earlier);
    std::unique_ptr<shotest::FullDisk> disk;
    QString path = QStringLiteral("/dev/full");
    if (onTmpfs) {
      disk = std::make_unique<shotest::FullDisk>();
      if (!disk->isMounted()) {
        QSKIP(qPrintable("cannot mount a tmpfs for a full disk: " + disk->error()));
      }
      path = disk->filePath(kShot);
      // The earlier file has to go in before the disk is filled, as there is no room for it
      // afterwards.
      QVERIFY(!earlier || disk->put(kShot, earlierCapture()));
      QVERIFY(disk->fill());
    }
    QVERIFY(start(3, path));
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results[0].code, int(ScreenshotManager::WriteFailed));
    const QString error = results[0].extra.value("error").toString();
    // Checks the cause as well, since a wrong path would also end in WriteFailed.
    QVERIFY2(error.contains("No space left on device"), qPrintable(error));
    if (disk) {
      // The exact listing rules out a partial or temporary file left on the full disk: one name
      // with an earlier capture, none without.
      QCOMPARE(disk->names(), earlier ? QStringList{kShot} : QStringList());
      QVERIFY(!earlier || shotest::contentOf(path) == earlierCapture());
    }
  }

  // Another spelling of the capture's own file, or a symbolic link to it, as the save path.
  void savePathNamingTheCaptureKeepsIt_data() {
    // The test places the capture path in its temporary folder but passes the save path as
    // written. "a/../a/shot.png", for instance, leads back to a/shot.png, the capture's own file.
    QTest::addColumn<QString>("capture");
    QTest::addColumn<QString>("save");
    const QString inFolder = QStringLiteral("a/shot.png");
    QTest::newRow("same path") << inFolder << inFolder;
    QTest::newRow("relative") << inFolder << "./a/shot.png";
    QTest::newRow("through ..") << inFolder << "a/../a/shot.png";
    QTest::newRow("link to the file") << inFolder << "link.png";
    QTest::newRow("link to the folder") << inFolder << "alias/shot.png";
    QTest::newRow("capture through a link") << QStringLiteral("link.png") << inFolder;
  }

  void savePathNamingTheCaptureKeepsIt() {
    QFETCH(QString, capture);
    QFETCH(QString, save);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("a"));
    // This link points to nothing until the capture is written.
    QVERIFY(QFile::link(dir.filePath("a/shot.png"), dir.filePath("link.png")));
    QVERIFY(QFile::link(dir.filePath("a"), dir.filePath("alias")));
    // The save path is taken relative to the working folder.
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const bool started = start(4, dir.filePath(capture), save);
    // The working folder is switched back only after the result is in, so a relative save path
    // resolved after start() returns still leads to the right place.
    QTRY_COMPARE(results.size(), 1);
    QVERIFY(QDir::setCurrent(working));
    QVERIFY(started);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    // The path is reported as the caller spelled it, not in resolved form.
    QCOMPARE(results[0].extra.value("savepath").toString(), save);
    QCOMPARE(QImage(dir.filePath("a/shot.png"), "PNG").size(), QSize(800, 600));
    // Writing through the link must not replace it with a regular file.
    QVERIFY(QFileInfo(dir.filePath("link.png")).isSymLink());
    // Hidden files are listed too, so a leftover temporary file would show up here.
    QCOMPARE(QDir(dir.filePath("a")).entryList(QDir::Files | QDir::Hidden), QStringList{kShot});
  }

  void failedCopyKeepsTheFileAtTheSavePath() {
    shotest::FullDisk disk;
    if (!disk.isMounted()) {
      QSKIP(qPrintable("cannot mount a tmpfs for a full disk: " + disk.error()));
    }
    const QString saved = disk.filePath("saved.png");
    QVERIFY(disk.put("saved.png", earlierCapture()));
    // Filled after the old file is stored; the capture goes to another folder with room, so only
    // the copy can run out of space.
    QVERIFY(disk.fill());
    QTemporaryDir dir;
    const QString path = dir.filePath(kShot);
    QSignalSpy reported(engine, &ScreenshotManager::ReportCaptureFile);
    QVERIFY(start(5, path, saved));
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results[0].code, int(ScreenshotManager::SaveFailed));
    const QString error = results[0].extra.value("error").toString();
    QVERIFY2(error.contains("No space left on device"), qPrintable(error));
    // The old file must stay complete, byte for byte, and the listing below shows that no
    // half-written copy lies beside it.
    QCOMPARE(shotest::contentOf(saved), earlierCapture());
    QCOMPARE(disk.names(), QStringList{"saved.png"});
    QCOMPARE(reported.count(), 0);
    // The capture itself was written.
    QCOMPARE(QImage(path, "PNG").size(), QSize(800, 600));
  }
};

// Provides the GUI application that the screen size and the captures depend on.
QTEST_MAIN(ShotEngineTest)
#include "shotengine_test.moc"
