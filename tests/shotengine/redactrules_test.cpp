// The redaction rules on lines of text, and the boxes of what they find among recognised words:
// what must be found, with its extent, and what must stay.
#include <QtTest>

#include "redact/sensitivewords.h"
#include "redact/textrules.h"

using shotengine::RecognisedWord;
using shotengine::redact::Finding;
using shotengine::redact::Kind;
using shotengine::redact::Span;

namespace {

// The spans as "kind=text" items joined by " | ", in the order of the line.
QString described(const QString& line, const QVector<Span>& spans) {
  QStringList items;
  for (const Span& span : spans) {
    items.append(shotengine::redact::kindName(span.kind) + QLatin1Char('=') +
                 line.mid(span.start, span.length));
  }
  return items.join(QStringLiteral(" | "));
}

// A word of monospaced glyphs, each `advance` pixels wide and 14 high, starting at x on line.
RecognisedWord word(const QString& text, int x, int line, int advance = 8) {
  RecognisedWord word;
  word.text = text;
  word.line = line;
  for (int i = 0; i < text.size(); ++i) {
    word.glyphs.append(QRect(x + i * advance, 10 + line * 30, advance - 1, 14));
    word.box = word.box.united(word.glyphs.last());
  }
  return word;
}

}  // namespace

class RedactRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void findsWhatMustBeHidden_data();
  void findsWhatMustBeHidden();
  void leavesWhatMayStay_data();
  void leavesWhatMayStay();
  void checksNumbers();
  void readsConfusionsAsDigits();
  void joinsWordsOfALine();
  void boxesCoverTheItemOnly();
};

void RedactRulesTest::findsWhatMustBeHidden_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("found");
  const auto row = [](const char* line, const char* found) {
    QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(found);
  };
  row("Mail alice.smith@example.com now", "email=alice.smith@example.com");
  row("联系邮箱：zhang.wei@163.com", "email=zhang.wei@163.com");
  row("write to bob @ example.org.", "email=bob @ example.org");
  row("Call +86 138 1234 5678 today", "phone=+86 138 1234 5678");
  row("US +1 (555) 123-4567", "phone=+1 (555) 123-4567");
  row("London +44 20 7946 0958", "phone=+44 20 7946 0958");
  row("手机：13812345678", "phone=13812345678");
  row("mobile 139-1234-5678", "phone=139-1234-5678");
  row("电话 010-62345678", "phone=010-62345678");
  row("Office (0755) 8888 1234", "phone=(0755) 8888 1234");
  row("Tel 021 6234 5678", "phone=021 6234 5678");
  row("Desk (555) 123-4567", "phone=(555) 123-4567");
  row("身份证 11010519491231002X", "id=11010519491231002X");
  row("ID 440304 19900101 1233", "id=440304 19900101 1233");
  row("ID 44O304199001O11233", "id=44O304199001O11233");
  row("id 310115198510234560.", "id=310115198510234560");
  row("Passport E12345678", "passport=E12345678");
  row("护照号 EA1234567", "passport=EA1234567");
  row("Card 6222 0212 3456 7894", "card=6222 0212 3456 7894");
  row("visa 4111111111111111", "card=4111111111111111");
  row("Amex 3782 822463 10005", "card=3782 822463 10005");
  row("card 4lll 1111 1111 1111", "card=4lll 1111 1111 1111");
  row("Discover 6011-0009-9013-9424", "card=6011-0009-9013-9424");
  row("银行卡 621483012345678902", "card=621483012345678902");
  row("server 192.168.1.20:8080 up", "ip=192.168.1.20:8080");
  row("gateway 10.0.0.1.", "ip=10.0.0.1");
  row("link fe80::1ff:fe23:4567:890a", "ip=fe80::1ff:fe23:4567:890a");
  row("2001:0db8:85a3:0000:0000:8a2e:0370:7334", "ip=2001:0db8:85a3:0000:0000:8a2e:0370:7334");
  row("loopback ::1", "ip=::1");
  row("https://admin:s3cret@db.example.com/x", "url=admin:s3cret");
  row("https://api.example.com/v1?user=7&token=abc123XYZ&x=1", "url=abc123XYZ");
  row("https://x.io/a?sig=Zm9vYmFy#top", "url=Zm9vYmFy");
  row("export GITHUB_TOKEN=ghp_aBcDeFgHiJkLmNoPqRsTuVwXyZ0123456789",
      "secret=ghp_aBcDeFgHiJkLmNoPqRsTuVwXyZ0123456789");
  row("github_pat_11ABCDEFG0123456789_abcdefghijKLMN",
      "secret=github_pat_11ABCDEFG0123456789_abcdefghijKLMN");
  row("OPENAI sk-proj-Abc123Def456Ghi789Jkl", "secret=sk-proj-Abc123Def456Ghi789Jkl");
  row("slack xoxb-1234567890-abcdefghij", "secret=xoxb-1234567890-abcdefghij");
  row("aws AKIAIOSFODNN7EXAMPLE", "secret=AKIAIOSFODNN7EXAMPLE");
  row("maps AIzaSyD-1234567890abcdefghijklmnopqrstu",
      "secret=AIzaSyD-1234567890abcdefghijklmnopqrstu");
  row("gitlab glpat-xYz123AbC456dEf789Gh", "secret=glpat-xYz123AbC456dEf789Gh");
  row("Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U",
      "secret=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.dozjgNryP4J3jVmNHl0w5N_"
      "XgL0n3I9PlFUP0THsR8U");
  row("password=hunter2", "secret=hunter2");
  row("Token: 5f3a9c", "secret=5f3a9c");
  row("db_password = \"Tr0ub4dor\"", "secret=Tr0ub4dor");
  row("密码：abc12345", "secret=abc12345");
  row("key Q2xhc3NpY1JhbmRvbTk4N2Zvbw", "secret=Q2xhc3NpY1JhbmRvbTk4N2Zvbw");
  row("to a@b.cn or +86 139 8765 4321", "email=a@b.cn | phone=+86 139 8765 4321");
}

void RedactRulesTest::findsWhatMustBeHidden() {
  QFETCH(QString, line);
  QFETCH(QString, found);
  QCOMPARE(described(line, shotengine::redact::findAll(line)), found);
}

void RedactRulesTest::leavesWhatMayStay_data() {
  QTest::addColumn<QString>("line");
  const auto row = [](const char* line) { QTest::newRow(line) << QString::fromUtf8(line); };
  row("Meeting on 2024-01-15 at 14:30:00");
  row("Total: $1,280.50 (paid on 12/03)");
  row("价格 ¥1,299.00，含运费");
  row("Order 2023110512345678 shipped");
  row("订单号 2023110512345678");
  row("Version 1.2.3 build 4521");
  row("Windows v10.0.19045.3803");
  row("Invoice INV-2024-0315");
  row("The quick brown fox jumps over the lazy dog.");
  row("report_2024_Final_Version2.pdf");
  row("ID 110105194912310021");
  row("card 4111 1111 1111 1112");
  row("BOSS SOIL BIOS");
  row("Page 1 of 12, 3:30 PM");
  row("电话会议在下午三点");
  row("Windows 10 Pro 22H2");
  row("Copyright 2019-2024 Example Inc.");
  row("Internationalization");
  row("commit 1b5eb71 on main");
  row("Room B-204, floor 3");
  row("Tracking 1Z999AA10123456784");
  row("Temperature 36.6, pulse 72");
}

void RedactRulesTest::leavesWhatMayStay() {
  QFETCH(QString, line);
  QCOMPARE(described(line, shotengine::redact::findAll(line)), QString());
}

void RedactRulesTest::checksNumbers() {
  using shotengine::redact::idCheckCharacter;
  using shotengine::redact::passesLuhn;
  QVERIFY(passesLuhn(QStringLiteral("4111111111111111")));
  QVERIFY(passesLuhn(QStringLiteral("378282246310005")));
  QVERIFY(!passesLuhn(QStringLiteral("4111111111111112")));
  // Too short and too long for a card, and not digits.
  QVERIFY(!passesLuhn(QStringLiteral("000000000000")));
  QVERIFY(!passesLuhn(QStringLiteral("00000000000000000000")));
  QVERIFY(!passesLuhn(QStringLiteral("411111111111111A")));
  QCOMPARE(idCheckCharacter(QStringLiteral("11010519491231002")), QLatin1Char('X'));
  QCOMPARE(idCheckCharacter(QStringLiteral("44030419900101123")), QLatin1Char('3'));
  QCOMPARE(idCheckCharacter(QStringLiteral("31011519851023456")), QLatin1Char('0'));
  QCOMPARE(idCheckCharacter(QStringLiteral("1101051949123100")), QChar());
  QCOMPARE(idCheckCharacter(QStringLiteral("1101051949123100A")), QChar());
}

void RedactRulesTest::readsConfusionsAsDigits() {
  QCOMPARE(shotengine::redact::asDigits(QStringLiteral("4lIl 5O0o S-B 9")),
           QStringLiteral("41115000589"));
}

void RedactRulesTest::joinsWordsOfALine() {
  // Words parted by a space's gap keep a space; digits read as words of their own with no gap
  // between them are one number, but a word after a number keeps its space however close; every
  // line starts afresh.
  const QVector<RecognisedWord> words = {
      word(QStringLiteral("Tel"), 10, 0),   word(QStringLiteral("138"), 50, 0),
      word(QStringLiteral("1234"), 74, 0),  word(QStringLiteral("5678"), 110, 0),
      word(QStringLiteral("paid"), 143, 0), word(QStringLiteral("next"), 10, 1)};
  const QVector<shotengine::redact::WordLine> lines = shotengine::redact::linesOf(words);
  QCOMPARE(lines.size(), 2);
  QCOMPARE(lines.at(0).text, QStringLiteral("Tel 1381234 5678 paid"));
  QCOMPARE(lines.at(0).boxes.size(), lines.at(0).text.size());
  QVERIFY(lines.at(0).boxes.at(3).isNull());
  QCOMPARE(lines.at(0).boxes.at(4), QRect(50, 10, 7, 14));
  QCOMPARE(lines.at(1).text, QStringLiteral("next"));
}

void RedactRulesTest::boxesCoverTheItemOnly() {
  // "Mail: alice@example.com" and, on the next line, a card in four words.
  const QVector<RecognisedWord> words = {
      word(QStringLiteral("Mail:"), 10, 0), word(QStringLiteral("alice@example.com"), 60, 0),
      word(QStringLiteral("6222"), 10, 1),  word(QStringLiteral("0212"), 50, 1),
      word(QStringLiteral("3456"), 90, 1),  word(QStringLiteral("7894"), 130, 1),
      word(QStringLiteral("paid"), 180, 1)};
  const QVector<Finding> expected = {{Kind::Email, QRect(60, 10, 17 * 8 - 1, 14)},
                                     {Kind::BankCard, QRect(10, 40, 4 * 8 + 120 - 1, 14)}};
  QCOMPARE(shotengine::redact::findSensitive(words), expected);
  // Part of a word: the characters' own boxes.
  const QVector<RecognisedWord> glued = {word(QStringLiteral("mail:bob@x.io"), 0, 0)};
  const QVector<Finding> part = {{Kind::Email, QRect(5 * 8, 10, 8 * 8 - 1, 14)}};
  QCOMPARE(shotengine::redact::findSensitive(glued), part);
}

QTEST_APPLESS_MAIN(RedactRulesTest)
#include "redactrules_test.moc"
