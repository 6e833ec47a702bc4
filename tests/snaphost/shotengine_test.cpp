// The shipped engine. The first three functions run under the offscreen platform, the last two
// under Xvfb (see CMakeLists.txt).
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "ScreenshotManager.h"

namespace {

struct Result {
  int code;
  int socketHandle;
  QString path;
  QJsonObject extra;
  bool onGuiThread;
};

}  // namespace

class ShotEngineTest : public QObject {
  Q_OBJECT

 private:
  ScreenshotManager* engine = ScreenshotManager::getInstance();
  QList<Result> results;

  ScreenshotManager::Callback recorder() {
    return [this](int code, int handle, std::wstring path, QJsonObject extra) {
      results << Result{code, handle, QString::fromStdWString(path), extra,
                        QThread::currentThread() == qApp->thread()};
    };
  }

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
    QVERIFY(start(4, "/tmp/one.png"));
    QVERIFY(start(5, "/tmp/two.png"));
    engine->exit();
    QTRY_COMPARE(results.size(), 2);
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(results[i].code, int(ScreenshotManager::CaptureCancelled));
      QCOMPARE(results[i].socketHandle, 4 + i);
      QCOMPARE(results[i].extra.value("error").toString(), QString("cancelled"));
    }
    QVERIFY(start(6, "/tmp/three.png"));
    QTRY_COMPARE(results.size(), 3);
    QCOMPARE(results[2].socketHandle, 6);
    QVERIFY(results[2].code != ScreenshotManager::CaptureCancelled);
  }

  void exitWithNothingPending() {
    QSignalSpy tracks(engine, &ScreenshotManager::UserTrack);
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
    QCOMPARE(results[0].extra,
             (QJsonObject{{"width", 800}, {"height", 600}, {"savepath", savePath}}));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved[0][0].toString(), savePath);
  }

  void reportsWriteAndSaveFailures() {
    QTemporaryDir dir;
    QVERIFY(start(1, dir.filePath("missing/shot.png")));
    QVERIFY(start(2, dir.filePath("shot.png"), dir.filePath("missing/saved.png")));
    QTRY_COMPARE(results.size(), 2);
    QCOMPARE(results[0].code, int(ScreenshotManager::WriteFailed));
    QCOMPARE(results[1].code, int(ScreenshotManager::SaveFailed));
    QVERIFY(results[0].extra.value("error").isString());
    QVERIFY(results[1].extra.value("error").isString());
  }
};

QTEST_MAIN(ShotEngineTest)
#include "shotengine_test.moc"
