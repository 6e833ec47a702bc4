// Line framing, command lines, capture parameters and the command channel, without a window.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "captureparam.h"
#include "command.h"
#include "commandchannel.h"
#include "commandframer.h"
#include "commandlinecheck.h"
#include "debugline.h"
#include "jsontext.h"
#include "logrecorder.h"
#include "snaphost.h"
#include "testclient.h"

// Tests the parts beneath the window one by one: bytes are cut into lines, a line is read into a
// command, the command's param is turned into capture arguments, and replies are written as JSON
// and routed to a connection. Several slots spell out no expected result but put the same input
// through Qt (QJsonDocument, QString or qDebug()) and compare, so the table rows carry just the
// inputs worth comparing. Qt Test runs a slot once per row of the _data slot that shares its name.
// The class has no members, so nothing passes from one slot or row to the next. The channel test
// is the one that needs the event loop, which the QTRY macros run while they wait.
class UnitTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs the deliveries with the lines that take() must return for each of them. An
  // empty inner list means that this delivery completed nothing, so the rows fix when a line comes
  // out as well as what it holds.
  void framesLines_data() {
    QTest::addColumn<QList<QByteArray>>("deliveries");
    QTest::addColumn<QList<QStringList>>("lines");

    const QByteArray keep = R"({"method":"keep"})";
    const QByteArray kill = R"({"method":"kill"})";
    using Lines = QList<QStringList>;
    QTest::newRow("one line") << QList<QByteArray>{keep + "\n"} << Lines{{keep}};
    QTest::newRow("two lines") << QList<QByteArray>{keep + "\n" + kill + "\n"}
                               << Lines{{keep, kill}};
    // The CR counts as part of the line end only when it stands right before the LF; the next row
    // keeps one that stands elsewhere.
    QTest::newRow("CR LF") << QList<QByteArray>{keep + "\r\n"} << Lines{{keep}};
    QTest::newRow("CR inside a line stays") << QList<QByteArray>{"a\rb\n"} << Lines{{"a\rb"}};
    // An empty line is still a line: "\n\r\n" gives two empty strings and is not skipped.
    QTest::newRow("empty lines") << QList<QByteArray>{"\n\r\n"} << Lines{{"", ""}};
    // The first delivery is {"met, which has to be held back and joined with the rest.
    QTest::newRow("split") << QList<QByteArray>{keep.left(5), keep.mid(5) + "\n"}
                           << Lines{{}, {keep}};
    // A CR at the end of a delivery can't be judged yet. Here the LF follows, so "abc" must come
    // out without it.
    QTest::newRow("split CR LF") << QList<QByteArray>{"abc\r", "\n"} << Lines{{}, {"abc"}};
    // The three bytes e6 88 aa form one character. Decoding each delivery by itself would spoil
    // it, so bytes have to be collected first and decoded as a whole line.
    QTest::newRow("UTF-8 split in a character")
        << QList<QByteArray>{"\xe6\x88", "\xaa\n"} << Lines{{}, {QStringLiteral("截")}};
    // A sender that leaves out the line feed is still served: a tail that is one complete JSON
    // object is returned at once.
    QTest::newRow("complete object without line end") << QList<QByteArray>{keep} << Lines{{keep}};
    // After an object was returned early, its line end belongs to it. Without that memory the
    // "\r\n" would come out as an extra empty line.
    QTest::newRow("its line end later is dropped")
        << QList<QByteArray>{keep, "\r\n", kill + "\n"} << Lines{{keep}, {}, {kill}};
    // The memory has to outlast a delivery that holds just the CR, or the LF after it would count
    // as an empty line.
    QTest::newRow("its CR and LF later, one at a time, are dropped")
        << QList<QByteArray>{keep, "\r", "\n", kill + "\n"} << Lines{{keep}, {}, {}, {kill}};
    // Here the CR arrived together with the object, so the LF alone is left to be dropped.
    QTest::newRow("complete object with CR")
        << QList<QByteArray>{keep + "\r", "\n"} << Lines{{keep}, {}};
    // No line end follows the early object, and the next bytes start a new command at once. What
    // is dropped must be a line end and nothing else.
    QTest::newRow("later line after object tail")
        << QList<QByteArray>{keep, kill + "\n"} << Lines{{keep}, {kill}};
    // Early return is for objects. A complete array has to wait for its line feed.
    QTest::newRow("array tail waits") << QList<QByteArray>{"[1]", "\n"} << Lines{{}, {"[1]"}};
    // The size 5 is passed because a QByteArray made from the literal alone would stop at the NUL
    // and hold just "{}".
    QTest::newRow("NUL byte kept in the line")
        << QList<QByteArray>{QByteArray("{}\0x\n", 5)} << Lines{{QString("{}") + QChar(0) + "x"}};
    // The first delivery is {"a":"}" and has one brace open, as the other brace is text. Counting
    // braces without regard to strings would return it too early.
    QTest::newRow("brace inside a string does not close the object")
        << QList<QByteArray>{"{\"a\":\"}\"", "}"} << Lines{{}, {"{\"a\":\"}\"}"}};
    // Balanced braces are not enough for an early return; the tail must also parse as JSON.
    QTest::newRow("balanced tail that is not JSON waits for its end")
        << QList<QByteArray>{"{x}", "\n"} << Lines{{}, {"{x}"}};
    // The braces balance here too, but two objects in a row are not one JSON document.
    QTest::newRow("two objects in one tail wait for the end")
        << QList<QByteArray>{"{}{}", "\n"} << Lines{{}, {"{}{}"}};
    // One delivery can both complete a line and begin the next; the tail {"met must survive the
    // return of the first line.
    QTest::newRow("tail after lines")
        << QList<QByteArray>{keep + "\n{\"met", "hod\":1}\n"} << Lines{{keep}, {"{\"method\":1}"}};
  }

  void framesLines() {
    QFETCH(QList<QByteArray>, deliveries);
    QFETCH(QList<QStringList>, lines);
    // One framer serves the whole row, since the held-back bytes and the pending line end pass
    // from one delivery to the next.
    CommandFramer framer;
    QList<QStringList> taken;
    for (const QByteArray& delivery : deliveries) {
      taken << framer.take(delivery);
    }
    QCOMPARE(taken, lines);
  }

  // A line that passes the limit without its end is dropped with everything after it.
  void dropsLineLongerThanTheLimit() {
    CommandFramer framer;
    const QByteArray chunk(64 * 1024, 'x');
    // The first delivery holds a whole command and then the first 64 KiB of the overlong line.
    // What was complete before the limit is passed must still be returned.
    QCOMPARE(framer.take("{\"method\":\"keep\"}\n" + chunk), QStringList{R"({"method":"keep"})"});
    // Counts just the bytes of the unfinished line, not the command before it.
    int taken = chunk.size();
    // The second condition ends the loop if the framer does not report an overflow, so that a
    // failure shows up in the checks below instead of hanging the test.
    while (!framer.overflowed() && taken <= 2 * CommandFramer::kLineLimit) {
      QCOMPARE(framer.take(chunk), QStringList());
      taken += chunk.size();
    }
    QVERIFY(framer.overflowed());
    // The overflow has to come with the first chunk past the limit: at exactly kLineLimit bytes
    // the framer still accepts. The sum grows in steps of 64 KiB, so this comparison also needs a
    // limit that is a multiple of 64 KiB.
    QCOMPARE(taken, CommandFramer::kLineLimit + chunk.size());
    // A line feed does not bring the framer back to work. After an overflow even a valid command
    // yields nothing.
    QCOMPARE(framer.take("\n{\"method\":\"keep\"}\n"), QStringList());
  }

  // A line of exactly the limit still counts, however it is delivered.
  void takesLineOfTheLimit() {
    CommandFramer framer;
    // A run of 'y' can't be taken for a complete object, so nothing but the line feed can release
    // it.
    const QByteArray line(CommandFramer::kLineLimit, 'y');
    QCOMPARE(framer.take(line.left(1000)), QStringList());
    QCOMPARE(framer.take(line.mid(1000)), QStringList());
    // The line feed itself does not count towards the limit; the line before it already fills it.
    QCOMPARE(framer.take("\n"), QStringList{QString::fromLatin1(line)});
    QVERIFY(!framer.overflowed());
  }

  // These texts also feed quotesUtf8LikeQDebug, so a row added here is tested through both ways of
  // quoting.
  void quotesLikeQDebug_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("command") << R"({"method":"capture","param":{"cappath":"C:\\a b.png"}})";
    QTest::newRow("reply with CR LF") << "{\"method\":\"captureOk\"}\r\n";
    QTest::newRow("tab") << "a\tb";
    QTest::newRow("non-ASCII") << QStringLiteral("{\"cappath\":\"/tmp/截图 ü.png\"}");
    // The literal is split because a hex escape takes in every hex digit that follows: "\x011b"
    // would be read as one escape and not as the byte 1 and "1b". The DEL row is split before its
    // "b" for the same reason.
    QTest::newRow("control byte") << QString(
        "a\x01"
        "1b");
    QTest::newRow("NUL") << QString("{}") + QChar(0) + "x";
    QTest::newRow("DEL") << QString(
        "a\x7f"
        "b");
    // Half of a surrogate pair is no character of its own, so it shows whether the quoting works
    // on UTF-16 units as QDebug does.
    QTest::newRow("lone surrogate") << QString("a") + QChar(0xd800) + "b";
  }

  // Protocol log lines reach the message handler exactly as qDebug() would hand them over.
  void quotesLikeQDebug() {
    QFETCH(QString, text);
    // The recorder must exist before the first line is logged. The entries then come in pairs: 0
    // and 2 from qDebug(), 1 and 3 from DebugLine.
    const LogRecorder recorder;
    qDebug() << "before" << text << "after";
    (DebugLine() << "before").quoted(text) << "after";
    qDebug() << "before" << text << Qt::endl;
    (DebugLine() << "before").quoted(text).endLine();
    const QList<LogRecorder::Entry> entries = recorder.entries();
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries[1].type, QtDebugMsg);
    QCOMPARE(entries[1].text, entries[0].text);
    QCOMPARE(entries[3].text, entries[2].text);
  }

  // Bytes are logged as their UTF-8 text is.
  void quotesUtf8LikeQDebug_data() { quotesLikeQDebug_data(); }

  void quotesUtf8LikeQDebug() {
    QFETCH(QString, text);
    const QByteArray utf8 = text.toUtf8();
    const LogRecorder recorder;
    // The expected side decodes the bytes again instead of logging the text itself, because a lone
    // surrogate does not survive the way through UTF-8.
    qDebug() << "before" << QString::fromUtf8(utf8) << "after";
    (DebugLine() << "before").quotedUtf8(utf8) << "after";
    const QList<LogRecorder::Entry> entries = recorder.entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[1].text, entries[0].text);
  }

  // The other items of a protocol line, as QDebug writes them.
  void writesItemsLikeQDebug() {
    // QDebug writes an object's name next to its class and address if it has one, so one named and
    // one unnamed object are logged. Both statements use the same two objects, which keeps the
    // addresses equal.
    QObject named;
    named.setObjectName(QStringLiteral("named \"one\""));
    QTimer unnamed;
    const int line = 247;
    const LogRecorder recorder;
    // The two statements have to stay in the same function, as Q_FUNC_INFO is part of the compared
    // text.
    qDebug() << Q_FUNC_INFO << line << -42 << "ü 截" << &unnamed << &named
             << static_cast<QObject*>(nullptr) << "" << Qt::endl;
    (DebugLine() << Q_FUNC_INFO << line << -42 << "ü 截" << &unnamed << &named
                 << static_cast<QObject*>(nullptr) << "")
        .endLine();
    // QDebug puts a space after each item and takes one away at the end. The space inside the text
    // and the separator before the empty item must therefore both remain.
    qDebug() << "ends with a space "
             << "";
    DebugLine() << "ends with a space "
                << "";
    const QList<LogRecorder::Entry> entries = recorder.entries();
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries[1].text, entries[0].text);
    QCOMPARE(entries[3].text, entries[2].text);
  }

  // When complete is false, the last two columns are mere fillers that the test does not look at.
  void parsesCaptureParam_data() {
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("savePath");
    QTest::addColumn<int>("sessionType");

    // The text breaks off right after the colon of capsessiontype, so each row adds that value and
    // the closing brace.
    const QByteArray required =
        R"("cappath":"/c.png","captype":"区域","capsid":"会话","capsessiontype":)";
    QTest::newRow("all") << R"({"capsavepath":"/s.png",)" + required + R"("7"})" << true << "/s.png"
                         << 7;
    // The save path is optional. A value of the wrong type counts as absent and gives an empty
    // path instead of failing the whole set.
    QTest::newRow("save path a number")
        << R"({"capsavepath":5,)" + required + R"("7"})" << true << "" << 7;
    QTest::newRow("no save path") << "{" + required + R"("-3"})" << true << "" << -3;
    // A session type must be a string but need not be a number: "abc" is accepted and becomes 0,
    // while the JSON number 7 in the next row makes the set incomplete.
    QTest::newRow("session type not a number") << "{" + required + R"("abc"})" << true << "" << 0;
    QTest::newRow("session type a JSON number") << "{" + required + "7}" << false << "" << 0;
    QTest::newRow("empty") << QByteArray("{}") << false << "" << 0;
    QTest::newRow("no cappath") << QByteArray(
                                       R"({"captype":"t","capsid":"s","capsessiontype":"1"})")
                                << false << "" << 0;
    QTest::newRow("captype a number")
        << QByteArray(R"({"cappath":"/c","captype":1,"capsid":"s","capsessiontype":"1"})") << false
        << "" << 0;
    QTest::newRow("no capsid") << QByteArray(
                                      R"({"cappath":"/c","captype":"t","capsessiontype":"1"})")
                               << false << "" << 0;
  }

  void parsesCaptureParam() {
    QFETCH(QByteArray, param);
    QFETCH(bool, complete);
    QFETCH(QString, savePath);
    QFETCH(int, sessionType);
    std::wstring capturePath;
    std::string captureType;
    std::wstring sessionId;
    int type = 0;
    std::wstring save;
    const QJsonObject object = QJsonDocument::fromJson(param).object();
    QCOMPARE(snapHost::parseCaptureParam(object, capturePath, captureType, sessionId, type, save),
             complete);
    // Nothing is promised about the output variables after a failure, so they are not compared.
    if (!complete) {
      return;
    }
    QCOMPARE(QString::fromStdWString(capturePath), QString("/c.png"));
    // The capture type is the one text handed over as UTF-8 in a narrow string; the paths and the
    // session id are wide strings.
    QCOMPARE(QByteArray::fromStdString(captureType), QStringLiteral("区域").toUtf8());
    QCOMPARE(QString::fromStdWString(sessionId), QStringLiteral("会话"));
    QCOMPARE(QString::fromStdWString(save), savePath);
    QCOMPARE(type, sessionType);
  }

  // Every line reads as QJsonDocument reads it; lines of the common shape without Qt's parser.
  void readsCommandLinesLikeQt_data() {
    // The plain column says which way the line must be read: true for the reader that does without
    // Qt's parser, false for Qt's.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("plain");

    // Builds an unfinished command whose param has exactly kPlainMemberLimit members and ends in a
    // comma. One row removes the comma and closes the braces, which meets the limit; another adds
    // a member after it, which passes the limit.
    QString manyMembers = R"({"method":"capture","param":{)";
    for (int i = 0; i < Command::kPlainMemberLimit; ++i) {
      manyMembers += QStringLiteral(R"("k%1":"v%1",)").arg(i);
    }
    using Lines = std::vector<std::pair<const char*, QString>>;
    // What these lines share is an object whose values are strings or flat objects of strings,
    // with no escape and nothing beyond ASCII. Repeating a key other than method or param at the
    // top level is still plain.
    const Lines plain = {
        {"keep", R"({"method":"keep"})"},
        {"capture", R"({"method":"capture","param":{"capsavepath":"/s.png","cappath":"/c.png",)"
                    R"("captype":"1","capsid":"s1","capsessiontype":"2"}})"},
        {"blanks everywhere",
         " \t{ \"method\" :\r\n\"capture\" , \"param\"\t:{ \"cappath\" : "
         "\"/c\" ,\"captype\":\"1\" } }\r\n "},
        {"empty object", "{}"},
        {"empty object with blanks inside", "{ \n }"},
        {"param a string", R"({"method":"changeLang","param":"chinese"})"},
        {"param first", R"({"param":"english","method":"changeLang"})"},
        {"param an empty object", R"({"method":"capture","param":{}})"},
        {"param an empty string", R"({"method":"changeLang","param":""})"},
        {"no method", R"({"param":{"cappath":"/c"}})"},
        {"method an object", R"({"method":{"a":"b"},"param":"x"})"},
        {"empty key and value", R"({"":"","method":""})"},
        {"other members of both kinds", R"({"a":"b","c":{"d":"e"},"method":"keep"})"},
        {"other key twice", R"({"a":"1","a":"2","method":"keep"})"},
        {"keys that differ in case", R"({"Method":"kill","method":"keep","PARAM":"x"})"},
        {"method inside param", R"({"method":"capture","param":{"method":"kill"}})"},
        {"punctuation in strings", "{\"method\":\"a{}[]:,/'~ \",\"param\":\"}\"}"},
        {"members up to the limit", manyMembers.chopped(1) + "}}"},
    };
    // Two kinds are mixed here: lines that are not valid JSON, and valid ones outside the plain
    // shape, such as those with escapes, numbers, deeper nesting, or method, param or a member of
    // param given twice. The plain reader has to give up on both and leave the verdict to Qt.
    const Lines throughQt = {
        {"empty line", ""},
        {"blanks only", " \t"},
        {"text", "not json"},
        {"unclosed", R"({"method":"keep")"},
        {"unclosed string", "{\"method\":\"keep}"},
        {"comma at the end", R"({"method":"keep",})"},
        {"comma at the start", R"({,"method":"keep"})"},
        {"no colon", R"({"method" "keep"})"},
        {"key not a string", R"({method:"keep"})"},
        {"single quotes", "{'method':'keep'}"},
        {"text after the object", R"({"method":"keep"}x)"},
        {"two objects", "{}{}"},
        {"NUL after the object", QString("{}") + QChar(0)},
        {"form feed as a blank", "{\f}"},
        {"array", R"([{"method":"keep"}])"},
        {"string", R"("keep")"},
        {"escape", "{\"method\":\"k\\u0065ep\"}"},
        {"escaped quote", "{\"method\":\"a\\\"b\"}"},
        {"escape in a param member",
         R"({"method":"capture","param":{"cappath":"C:\\c.png","captype":"\u0031"}})"},
        {"non-ASCII", QStringLiteral(R"({"method":"capture","param":{"cappath":"截图"}})")},
        {"tab inside a string", "{\"method\":\"a\tb\"}"},
        {"DEL inside a string", "{\"method\":\"a\x7f\"}"},
        {"method a number", R"({"method":5,"param":"chinese"})"},
        {"param a number", R"({"method":"changeLang","param":0})"},
        {"param null", R"({"method":"keep","param":null,"x":true})"},
        {"param an array", R"({"method":"keep","param":["a"]})"},
        {"param members of other types",
         R"({"method":"capture","param":{"capsessiontype":7,"cappath":"/c","n":null,"o":{}}})"},
        {"object in param", R"({"method":"capture","param":{"a":{"b":"c"}}})"},
        {"method twice", R"({"method":"kill","method":"keep"})"},
        {"method twice, first an object", R"({"method":{},"method":"keep"})"},
        {"param twice", R"({"method":"changeLang","param":"chinese","param":"english"})"},
        {"param twice, an object last", R"({"method":"capture","param":"x","param":{"a":"b"}})"},
        {"param member twice", R"({"method":"capture","param":{"cappath":"/a","cappath":"/b"}})"},
        {"param members over the limit", manyMembers + R"("last":"v"}})"},
        {"byte order mark", QChar(0xfeff) + QString(R"({"method":"keep"})")},
        {"NULs inside param keys",
         QString("{\"method\":\"capture\",\"param\":{\"c%1%1%1apsavepath\":\"/s\",\"cappath\":"
                 "\"/c\",\"c%1type\":\"2\"}}")
             .arg(QChar(0))},
    };
    for (const auto& [name, line] : plain) {
      QTest::newRow(name) << line << true;
    }
    for (const auto& [name, line] : throughQt) {
      QTest::newRow(name) << line << false;
    }
  }

  void readsCommandLinesLikeQt() {
    QFETCH(QString, line);
    QFETCH(bool, plain);
    Command command;
    const bool read = readCommand(line, command);
    // Checked apart from the result, because a plain line that went through Qt's parser would give
    // the right values and the lost shortcut would go unnoticed.
    QCOMPARE(command.isPlain(), plain);
    // An empty string means that the return value and the command agree with Qt's reading.
    const QString difference = differenceFromQt(read, command, line);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // A command read again holds nothing of the line before, whichever way either was read.
  void readsEachLineAfresh() {
    // The lines alternate between both ways of reading: the second and third need Qt because of a
    // repeated member and an escape. The last lacks its outer closing brace, so it fails after
    // method and param have already been seen.
    const QString lines[] = {
        R"({"method":"capture","param":{"cappath":"/a","captype":"1"}})",
        R"({"method":"capture","param":{"cappath":"/a","cappath":"/b","x":"y"}})",
        R"({"method":"changeLang","param":"chin\u0065se"})",
        R"({"param":"english","method":"changeLang"})",
        R"([1])",
        R"({"method":"keep","param":{"a":"b"})",
    };
    // One object is used for all 36 ordered pairs, including each line after itself, so a value
    // left over from the earlier line would show up as a difference.
    Command command;
    for (const QString& earlier : lines) {
      for (const QString& line : lines) {
        readCommand(earlier, command);
        const bool read = readCommand(line, command);
        const QString difference = differenceFromQt(read, command, line);
        QVERIFY2(difference.isEmpty(), qPrintable(earlier + " then " + line + ": " + difference));
      }
    }
  }

  // The channel on its own: each connection's lines come with its descriptor, a reply goes only
  // to the descriptor it names, and a closed connection, whose socket no longer reports its
  // descriptor, is forgotten and its socket deleted.
  void channelKeepsOneTableOfConnections() {
    QObject owner;
    // The owner is declared first and so outlives the channel that was given a pointer to it.
    CommandChannel channel(&owner);
    const QString name = QStringLiteral("capture_server") + uniqueSuffix("ut");
    QVERIFY(channel.listen(name));
    QList<QPair<int, QString>> dealt;
    const CommandChannel::Deal deal = [&dealt](int descriptor, const QString& line) {
      dealt << qMakePair(descriptor, line);
    };
    QObject::connect(channel.server(), &QLocalServer::newConnection, &owner, [&] {
      // The callback runs for an accepted socket and ties it to the channel: incoming bytes go to
      // read(), a disconnect goes to drop(). The channel makes neither connection itself in this
      // setup.
      channel.acceptWaiting([&](QLocalSocket* socket) {
        QObject::connect(socket, &QLocalSocket::readyRead, &owner,
                         [&channel, &deal, socket] { channel.read(socket, deal); });
        QObject::connect(socket, &QLocalSocket::disconnected, &owner,
                         [&channel, socket] { channel.drop(socket); });
      });
    });
    TestClient first;
    TestClient second;
    QVERIFY(first.connectTo(name) && second.connectTo(name));
    first.send("one\n");
    // Waiting here before the second client sends fixes the order, so dealt[0] is sure to belong
    // to the first client.
    QTRY_COMPARE(dealt.size(), 1);
    second.send("two\r\nthree\n");
    QTRY_COMPARE(dealt.size(), 3);
    const int one = dealt[0].first;
    const int two = dealt[1].first;
    QVERIFY(one != two);
    QCOMPARE(dealt, (QList<QPair<int, QString>>{{one, "one"}, {two, "two"}, {two, "three"}}));
    channel.write(two, "to two");
    QTRY_COMPARE(second.lines(), QList<QByteArray>{"to two\r\n"});
    // A QPointer turns null when its object is destroyed, so the wait below proves that the socket
    // was deleted and not just disconnected.
    const QPointer<QLocalSocket> closing = channel.socket(one);
    QVERIFY(closing);
    first.close();
    QTRY_VERIFY(!closing);
    QCOMPARE(channel.socket(one), nullptr);
    // Created this late so that it records nothing but the write to the forgotten descriptor,
    // which must leave no log line.
    const LogRecorder recorder;
    channel.write(one, "to nobody");
    QCOMPARE(recorder.entries().size(), 0);
    QVERIFY(channel.socket(two));
  }

  // Every capture parameter is converted as QString converts the same text.
  void convertsCaptureParamLikeQString_data() {
    QTest::addColumn<QString>("text");
    // The numbers crowd around the limits of int: 2147483647 still fits, while 2147483648 does not
    // and toInt() gives 0 for it. Nine and ten digits, signs, blanks and a non-ASCII digit are
    // further places where a hand-written conversion could stray from Qt's.
    const QString texts[] = {
        "",
        "/tmp/a b.png",
        "7",
        "-3",
        "0",
        "-0",
        "007",
        "123456789",
        "-123456789",
        "1234567890",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "99999999999",
        "+5",
        " 5",
        "5 ",
        "-",
        "--1",
        "1e3",
        "0x10",
        "abc",
        QStringLiteral("区域"),
        QStringLiteral("٣"),
        QStringLiteral("emoji 😀"),
        QString("lone ") + QChar(0xdc00),
    };
    for (const QString& text : texts) {
      // Percent-encoding gives a printable row name for every text. It has to go through "%s", as
      // its percent signs would otherwise be taken as format directives.
      QTest::addRow("%s", qPrintable(text.toUtf8().toPercentEncoding())) << text;
    }
  }

  void convertsCaptureParamLikeQString() {
    QFETCH(QString, text);
    std::wstring capturePath;
    std::string captureType;
    std::wstring sessionId;
    // Starts at -1 so that a reader which leaves it alone for "abc" is caught, as 0 is expected
    // there.
    int sessionType = -1;
    std::wstring savePath;
    CaptureParamReader reader(capturePath, captureType, sessionId, sessionType, savePath);
    // The optional capsavepath comes first and the four required keys after it. The set must count
    // as incomplete before each read and complete after the last.
    for (const char* key : {"capsavepath", "cappath", "captype", "capsid", "capsessiontype"}) {
      QVERIFY(!reader.complete());
      reader.read(QString(key), text);
    }
    QVERIFY(reader.complete());
    QVERIFY(capturePath == text.toStdWString());
    QVERIFY(savePath == text.toStdWString());
    QVERIFY(sessionId == text.toStdWString());
    QCOMPARE(QByteArray::fromStdString(captureType), text.toUtf8());
    QCOMPARE(sessionType, text.toInt(nullptr, 10));
  }

  // Reply text is what QJsonDocument writes for the same value.
  void writesJsonLikeQt_data() {
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<QString>("path");
    const QString texts[] = {
        QString(),
        QStringLiteral("/tmp/a b.png"),
        QStringLiteral("C:\\dir\\\"quoted\".png"),
        QStringLiteral("/tmp/截图 ü.png"),
        QStringLiteral("tab\tCR\rLF\nend/slash"),
        QString("ctl\x01\x1f") + QChar(0x7f),
        QString("nul") + QChar(0) + "x",
        QStringLiteral("lone ") + QChar(0xd800) + QStringLiteral(" surrogate"),
        QStringLiteral("emoji 😀"),
    };
    for (const QString& text : texts) {
      QTest::addRow("path %s", qPrintable(text.toUtf8().toPercentEncoding()))
          << QJsonObject() << text;
    }
    // QJsonObject keeps its keys sorted, so the two added members have to be merged in at their
    // places: a, capturepath, d, ret, s, z. Appending them at the end would give other bytes than
    // Qt does.
    QTest::newRow("members before, between and after")
        << QJsonObject{{"a", 1}, {"d", true}, {"s", "x"}, {"z", QJsonValue::Null}} << "/p";
    // The given ret and capturepath win over those in the object. The neighbours "re" and "retx"
    // check that whole keys are compared and not just their beginnings.
    QTest::newRow("same keys replaced")
        << QJsonObject{{"ret", 5}, {"capturepath", "old"}, {"re", "r"}, {"retx", 2.5}} << "/p";
    // Upper case sorts before lower case and non-ASCII after both, and "capture" sorts before
    // "capturepath", which sorts before "capturepathX".
    QTest::newRow("keys in case and beyond ASCII")
        << QJsonObject{{"Z", 1}, {"ä", 2}, {"截", 3}, {"capture", 4}, {"capturepathX", 5}} << "/p";
    QTest::newRow("numbers") << QJsonObject{{"width", 1920},
                                            {"height", -1080},
                                            {"big", 1e15},
                                            {"ratio", 1.25},
                                            {"small", 1e-7},
                                            {"huge", 1.5e300},
                                            {"int64", qint64(1) << 53},
                                            {"third", 1.0 / 3}}
                             << "/p";
    QTest::newRow("nested") << QJsonObject{{"o", QJsonObject{{"k", "v\""}}},
                                           {"l", QJsonArray{1, "two", false}}}
                            << "/p";
  }

  void writesJsonLikeQt() {
    QFETCH(QJsonObject, object);
    QFETCH(QString, path);
    QByteArray string;
    jsontext::appendString(string, path);
    // The path is wrapped in an array to get it written by QJsonDocument, and the brackets are cut
    // off again: ["/p"] becomes "/p" with its quotes.
    QCOMPARE(string,
             QJsonDocument(QJsonArray{path}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
    // The reference is built the plain way, by inserting both members into a copy and letting Qt
    // write it.
    QJsonObject merged = object;
    merged.insert("ret", "-3");
    merged.insert("capturepath", path);
    QByteArray written;
    jsontext::appendObject(written, object, {{"ret", "-3"}, {"capturepath", path}});
    QCOMPARE(written, QJsonDocument(merged).toJson(QJsonDocument::Compact));
    // The start of the message leaves the outer object open, and appendObject() adds to the bytes
    // already there. The closing brace therefore has to be added by the caller.
    QByteArray message = snapHost::messageStart("captureOk");
    jsontext::appendObject(message, object, {{"ret", "-3"}, {"capturepath", path}});
    message += '}';
    QCOMPARE(message, QJsonDocument(QJsonObject{{"method", "captureOk"}, {"param", merged}})
                          .toJson(QJsonDocument::Compact));
  }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(UnitTest)
#include "unit_test.moc"
