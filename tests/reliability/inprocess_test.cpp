// Faults that need the window in-process: a capture result for a connection that has closed, and
// translation tables that cannot be read.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "ScriptedShotEngine.h"
#include "compkit/translationmanager.h"
#include "snaphost.h"
#include "testclient.h"

namespace {

QString uniqueSuffix() {
  static int next = 0;
  return QStringLiteral("_rip%1_%2").arg(QCoreApplication::applicationPid()).arg(++next);
}

int latestHandle() {
  return shotscript::startCalls().back().socketHandle;
}

bool startsCapture(TestClient& client, const QString& sessionId) {
  const size_t before = shotscript::startCalls().size();
  client.send(captureCommand(sessionId));
  return QTest::qWaitFor([before] { return shotscript::startCalls().size() > before; }, 5000);
}

}  // namespace

class InProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { shotscript::reset(); }

  // The asker has gone and a new connection carries its old descriptor: the late result is
  // dropped, and the new connection receives only the answer to its own capture.
  void resultForClosedConnectionReachesNobody() {
    const QString suffix = uniqueSuffix();
    snapHost window(suffix, nullptr);
    TestClient leaving;
    QVERIFY(leaving.connectTo("capture_server" + suffix));
    QVERIFY(startsCapture(leaving, "leaving"));
    const int leavingHandle = latestHandle();
    leaving.close();
    // The closed connection's socket is deleted.
    QTRY_VERIFY(window.findChildren<QLocalSocket*>().isEmpty());

    TestClient next;
    QVERIFY(next.connectTo("capture_server" + suffix));
    QTRY_COMPARE(window.findChildren<QLocalSocket*>().size(), 1);
    // The lowest free descriptor is given out first, so the new connection gets the old one.
    QCOMPARE(int(window.findChildren<QLocalSocket*>().last()->socketDescriptor()), leavingHandle);
    // The engine answers the capture of the closed connection (the latest one it started).
    QVERIFY(shotscript::finish(0, leavingHandle, L"/late/result", QJsonObject()));
    QVERIFY(startsCapture(next, "next"));
    QVERIFY(shotscript::finish(0, leavingHandle, L"/own/result", QJsonObject()));
    // Replies are written in order, so a late result delivered would come first.
    QTRY_VERIFY(!next.messages().isEmpty());
    QCOMPARE(next.messages().first().value("param").toObject().value("capturepath").toString(),
             QString("/own/result"));
    QTest::qWait(100);
    QCOMPARE(next.messages().size(), 1);
    QVERIFY(leaving.lines().isEmpty());
  }

  // Connections that wait together are all accepted in one pass of the event loop, so that under
  // load, when passes are long, a new client is not left waiting behind the others.
  void acceptsEveryWaitingConnectionInOnePass() {
    const QString suffix = uniqueSuffix();
    snapHost window(suffix, nullptr);
    TestClient clients[3];
    for (TestClient& client : clients) {
      QVERIFY(client.connectTo("capture_server" + suffix));
    }
    QCoreApplication::processEvents();
    QCOMPARE(window.findChildren<QLocalSocket*>().size(), 3);
  }

  void unreadableTranslationTable_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind");
    QTest::newRow("a directory") << QByteArray() << "directory";
    QTest::newRow("empty file") << QByteArray() << "file";
    QTest::newRow("binary bytes") << QByteArray("\x00\xff\xfe<\x01>\x80", 7) << "file";
    QTest::newRow("cut off") << QByteArray("<root><translation><source>K</sou") << "file";
    QTest::newRow("100000 levels deep")
        << QByteArray("<root>") + QByteArray("<a>").repeated(100000) << "file";
    QTest::newRow("20000 entries")
        << QByteArray("<root>") +
               QByteArray("<translation><source>K</source><english>E</english></translation>")
                   .repeated(20000) +
               "</root>"
        << "file";
  }

  // Loading goes wrong quietly: no crash, and translating still answers.
  void unreadableTranslationTable() {
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    QTemporaryDir work;
    const QString path = work.filePath("table.xml");
    if (kind == "directory") {
      QVERIFY(QDir().mkpath(path));
    } else {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QCOMPARE(file.write(content), qint64(content.size()));
    }
    auto* manager = compkit::TranslationManager::GetInstance();
    manager->LoadBusinessTranslation(path);
    QVERIFY(manager->GetEntryCount() <= 1);
    QVERIFY(!manager->GetTranslation("absent key").isNull());
  }
};

QTEST_MAIN(InProcessTest)
#include "inprocess_test.moc"
