// The text recogniser on pictures of known lines: accuracy by size and language, a recogniser
// that cannot load, cancelling, the pixel budget, and the tidying of its output.
#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "compkit/translationmanager.h"
#include "ocr/ocrtuning.h"
#include "ocr/textrecognizer.h"
#include "ocrsamples.h"

// QtTest stores table values in QVariant-like form by meta-type, so a LineReading column needs
// this declaration, at global scope and ahead of its first use.
Q_DECLARE_METATYPE(shotengine::ocr::LineReading)

using shotengine::TextRecognition;
using shotengine::TextRecognizer;

namespace {

// Recognition is CPU heavy and the machine is shared: wait long, never for a fixed time.
constexpr int kRecognitionTimeoutMs = 180000;

// Waits for the result of request id; other results that arrive meanwhile are kept in spy.
bool waitForResult(QSignalSpy& spy, int id, TextRecognition& result) {
  // `seen` counts the results already looked at. The loop waits just when it has caught up with
  // the spy, so a result that arrived earlier is found without waiting. Each wait has the full
  // timeout again, counted from the previous result.
  for (int seen = 0;; ++seen) {
    if (seen == spy.size() && !spy.wait(kRecognitionTimeoutMs)) {
      return false;
    }
    // The signal carries the request's id first and the recognition second.
    if (spy.at(seen).at(0).toInt() == id) {
      result = spy.at(seen).at(1).value<TextRecognition>();
      return true;
    }
  }
}

TextRecognition recognise(TextRecognizer& recognizer, const QImage& image) {
  // The spy has to be connected before the request is made, or an early result could be missed.
  QSignalSpy spy(&recognizer, &TextRecognizer::recognised);
  const int id = recognizer.recognise(image);
  TextRecognition result;
  // After a timeout the caller gets a default-constructed result; the warning names the request,
  // so the failure that follows can be traced to it.
  if (!waitForResult(spy, id, result)) {
    qWarning() << "no result for request" << id;
  }
  return result;
}

QString messageIn(compkit::TranslationManager::LanguageType language,
                  const TextRecognition& result) {
  // The translation manager is shared by the whole process, and the language stays set after the
  // call. The switch comes before message() so that the text is asked for in the chosen language.
  compkit::TranslationManager::GetInstance()->SetCurrentLanguageType(language);
  return result.message();
}

// Waits until the recogniser is recognising the text of request id.
bool waitUntilStarted(TextRecognizer& recognizer, int id) {
  // The request has already been made when this spy connects, so the wait depends on `started`
  // being delivered through the event loop, not from within recognise(). Callers must come here
  // straight after the request, without handling events in between.
  QSignalSpy spy(&recognizer, &TextRecognizer::started);
  return QTest::qWaitFor(
      [&] {
        // Looks for the id among all starts recorded so far, because an earlier request that is
        // still queued may start first.
        return std::any_of(spy.begin(), spy.end(),
                           [id](const QList<QVariant>& started) { return started.at(0) == id; });
      },
      kRecognitionTimeoutMs);
}

// A screenful of English and Chinese lines at 14 px: minutes of reading, which a cancel has to cut
// short.
QImage pageOfText(const QSize& size) {
  // Tiles the page with pairs of one English and one Chinese picture. Pairs that reach past the
  // right or bottom edge are clipped by the painter, so a page of any size is filled.
  QImage page(size, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  const QImage english = ocrsamples::render(ocrsamples::english(), 14);
  const QImage chinese = ocrsamples::render(ocrsamples::chinese(), 14);
  for (int y = 0; y < size.height(); y += english.height()) {
    for (int x = 0; x < size.width(); x += english.width() + chinese.width()) {
      painter.drawImage(x, y, english);
      painter.drawImage(x + english.width(), y, chinese);
    }
  }
  return page;
}

// How many ASCII punctuation marks that Chinese text has a full-width form of text holds.
int asciiMarks(const QString& text) {
  // These six are compared one character at a time. The count is used as an upper limit: a reading
  // may hold no more of them than the text that was drawn.
  static const QString marks = QStringLiteral(",.:;!?");
  return int(std::count_if(text.begin(), text.end(), [](QChar c) { return marks.contains(c); }));
}

// The system's language data, for a folder that holds only part of it.
QString systemDataFile(const QString& name) {
  // An unset and an empty variable are treated alike: both lead to the default folder. Otherwise
  // the variable names the folder itself, not its parent.
  const QByteArray prefix = qgetenv("TESSDATA_PREFIX");
  const QDir folder(prefix.isEmpty() ? QStringLiteral("/usr/share/tesseract-ocr/5/tessdata")
                                     : QFile::decodeName(prefix));
  return folder.filePath(name);
}

}  // namespace

// Each slot ending in _data fills a table, and QtTest runs the slot of the same name once per row.
// The reading and cancelling tests share one recogniser; those that change the data folder or
// destroy the recogniser make their own, so the shared one keeps its state. The tests of scale,
// tidying, reading choice, line joining and backgrounds call functions in shotengine::ocr
// directly, without a recogniser.
class TextRecognizerTest : public QObject {
  Q_OBJECT

 private slots:
  void accuracyBySize_data();
  void accuracyBySize();
  void readsEachScriptAsItself_data();
  void readsEachScriptAsItself();
  void placesEachWord_data();
  void placesEachWord();
  void missingLanguageDataIsAMessage();
  void missingDataFromTheEnvironment();
  void readsWithTheLanguagesItFinds();
  void cancelledRequestsGiveNoResult();
  void cancelStopsAReadUnderWay();
  void destructionStopsAReadUnderWay();
  void oneInstancePerProcess();
  void readingScaleKeepsTheBudget_data();
  void readingScaleKeepsTheBudget();
  void tidiesText_data();
  void tidiesText();
  void keepsTheMoreConfidentReading_data();
  void keepsTheMoreConfidentReading();
  void settlesOnlyLongConfidentReadings_data();
  void settlesOnlyLongConfidentReadings();
  void joinsLinesWithBlankLinesAtGaps();
  void findsDarkBackgrounds_data();
  void findsDarkBackgrounds();
  void cleanupTestCase();

 private:
  // Requests from several tests go through this one object, which is why results are matched by
  // request id and each test connects its own spy.
  TextRecognizer recognizer;
  // One line for each row of the two error-rate tests, gathered for the summary that
  // cleanupTestCase() prints.
  QStringList rates;
};

void TextRecognizerTest::accuracyBySize_data() {
  QTest::addColumn<bool>("chinese");
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<double>("maxErrorRate");  // negative: reported only
  for (const int size : {9, 10, 12, 14, 16, 20, 28}) {
    // From 12 px up, at most 2 % of errors are accepted. The 9 and 10 px rows get -1, so their
    // rate is printed but cannot fail the test.
    const double limit = size >= 12 ? 0.02 : -1.0;
    QTest::addRow("English %dpx", size) << false << size << limit;
    QTest::addRow("Chinese %dpx", size) << true << size << limit;
  }
}

void TextRecognizerTest::accuracyBySize() {
  QFETCH(bool, chinese);
  QFETCH(int, pixelSize);
  QFETCH(double, maxErrorRate);
  const ocrsamples::Sample sample = chinese ? ocrsamples::chinese() : ocrsamples::english();
  const TextRecognition result = recognise(recognizer, ocrsamples::render(sample, pixelSize));
  QCOMPARE(result.status, TextRecognition::Recognised);
  const double rate = ocrsamples::characterErrorRate(sample, result.text);
  // Recorded before the limit is checked, because QVERIFY2 leaves the function on failure and the
  // summary should hold the failing rows too.
  rates.append(
      QStringLiteral("%1: CER %2%").arg(QTest::currentDataTag()).arg(rate * 100, 0, 'f', 1));
  qInfo().noquote() << rates.last() << "read:" << result.text;
  if (maxErrorRate >= 0) {
    QVERIFY2(rate <= maxErrorRate, qPrintable(result.text));
  }
}

// Each row holds a finished picture and the lines drawn in it, so one test body serves all
// layouts. Four sizes, two colour schemes and three texts make 24 rows; two mixed pages and a chat
// bring the table to 27.
void TextRecognizerTest::readsEachScriptAsItself_data() {
  using ocrsamples::Block;
  QTest::addColumn<QImage>("picture");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<double>("maxErrorRate");
  const ocrsamples::Scheme dark = ocrsamples::darkOnLight();
  const ocrsamples::Scheme light = ocrsamples::lightOnDark();
  for (const int size : {12, 14, 16, 20}) {
    for (const bool darkText : {true, false}) {
      const ocrsamples::Scheme& scheme = darkText ? dark : light;
      const char* schemeName = darkText ? "dark on light" : "light on dark";
      QTest::addRow("Chinese paragraph %dpx, %s", size, schemeName)
          << ocrsamples::render(ocrsamples::chineseParagraph(), size, scheme)
          << ocrsamples::chineseParagraph().lines << 0.02;
      QTest::addRow("Chinese words %dpx, %s", size, schemeName)
          << ocrsamples::render(ocrsamples::chineseShort(), size, scheme)
          << ocrsamples::chineseShort().lines << 0.02;
      // DejaVu Sans draws "I" as a plain bar: it comes back as "|", one error in 182.
      QTest::addRow("English paragraph %dpx, %s", size, schemeName)
          << ocrsamples::render(ocrsamples::englishParagraph(), size, scheme)
          << ocrsamples::englishParagraph().lines << 0.01;
    }
  }
  // Both pages hold both scripts, both colour schemes and sizes from 12 to 20 px, so neither
  // language, polarity nor scale can be settled once for the whole picture. The second page begins
  // with English where the first begins with Chinese.
  const QVector<QVector<Block>> pages = {
      {{ocrsamples::chineseParagraph(), 14, light},
       {ocrsamples::englishParagraph(), 16, dark},
       {ocrsamples::chinese(), 20, dark},
       {ocrsamples::english(), 12, light}},
      {{ocrsamples::english(), 14, dark},
       {ocrsamples::chineseParagraph(), 16, dark},
       {ocrsamples::englishParagraph(), 20, light},
       {ocrsamples::chinese(), 12, light}},
  };
  for (int i = 0; i < pages.size(); ++i) {
    QTest::addRow("mixed page %d", i + 1)
        << ocrsamples::renderPage(pages.at(i)) << ocrsamples::pageLines(pages.at(i)) << 0.02;
  }
  const ocrsamples::Scheme green = ocrsamples::darkOnGreen();
  // Script and background change with every block and the size grows by 2 px each time, from 12 to
  // 20, so neighbouring blocks never agree in any of the three.
  const QVector<Block> chat = {{ocrsamples::chineseParagraph(), 12, light},
                               {ocrsamples::english(), 14, green},
                               {ocrsamples::chinese(), 16, light},
                               {ocrsamples::englishParagraph(), 18, green},
                               {ocrsamples::chineseParagraph(), 20, light}};
  QTest::newRow("chat") << ocrsamples::renderChat(chat) << ocrsamples::pageLines(chat) << 0.02;
}

// Chinese read as Chinese and English as English, on one picture or side by side in blocks of
// either colour scheme: every line comes back, full-width punctuation stays full-width, and the
// gaps between blocks add nothing. A mark misread as another or dropped counts in the error rate.
void TextRecognizerTest::readsEachScriptAsItself() {
  QFETCH(QImage, picture);
  QFETCH(QStringList, lines);
  QFETCH(double, maxErrorRate);
  const TextRecognition result = recognise(recognizer, picture);
  QCOMPARE(result.status, TextRecognition::Recognised);
  const double rate = ocrsamples::characterErrorRate(lines, result.text);
  rates.append(
      QStringLiteral("%1: CER %2%").arg(QTest::currentDataTag()).arg(rate * 100, 0, 'f', 1));
  qInfo().noquote() << rates.last() << "read:" << result.text;
  // Empty parts are skipped because blank lines may stand at the gaps between blocks. Counting the
  // rest catches lines that were merged, split or lost, even where the error rate would still
  // pass.
  QCOMPARE(result.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), lines.size());
  // Full-width marks not read as ASCII ones, and no ASCII specks read from the gaps.
  QVERIFY2(asciiMarks(result.text) <= asciiMarks(lines.join(QString())), qPrintable(result.text));
  QVERIFY2(rate <= maxErrorRate, qPrintable(result.text));
}

void TextRecognizerTest::placesEachWord_data() {
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<bool>("dark");
  // 12 px is read enlarged, so its boxes come back through two scales.
  QTest::addRow("12px light") << 12 << false;
  QTest::addRow("20px light") << 20 << false;
  QTest::addRow("16px dark") << 16 << true;
}

// Every word comes back with the box it is drawn in (in the picture's own pixels, whatever scale
// it was read at), a box per character inside it, and the number of its line.
void TextRecognizerTest::placesEachWord() {
  QFETCH(int, pixelSize);
  QFETCH(bool, dark);
  const QStringList lines = {QStringLiteral("Write to alice@example.com today"),
                             QStringLiteral("Order 4321 ships Monday")};
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  const QFontMetrics metrics(font);
  // Twice the font's line spacing leaves a clear gap between the two lines. The same length serves
  // as the unit for the margins.
  const int lineHeight = 2 * metrics.lineSpacing();
  const ocrsamples::Scheme scheme = dark ? ocrsamples::lightOnDark() : ocrsamples::darkOnLight();
  // The width comes from the first line, which is the longer one, plus a margin of two line
  // heights on either side. The height leaves one line height above the text and one below its
  // last row.
  QImage image(metrics.horizontalAdvance(lines.first()) + 4 * lineHeight,
               (lines.size() + 2) * lineHeight, QImage::Format_RGB32);
  image.fill(scheme.background);
  struct Expected {
    QString text;
    QRect box;
    // Counted from 0 in drawing order, to be compared with the line number of the word that was
    // read.
    int line;
  };
  QVector<Expected> expected;
  {
    // The inner scope ends the painter before the image is handed to the recogniser.
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(scheme.text);
    for (int i = 0; i < lines.size(); ++i) {
      const QPoint origin(2 * lineHeight, (i + 1) * lineHeight + metrics.ascent());
      painter.drawText(origin, lines.at(i));
      // Follows the pen along the line, because the line is drawn in one go while the boxes are
      // worked out word by word.
      int x = origin.x();
      for (const QString& word : lines.at(i).split(QLatin1Char(' '))) {
        // The tight rectangle is relative to the pen position on the baseline, so it is moved by
        // the word's x and the baseline's y to give the ink's place in the picture.
        const QRect ink = metrics.tightBoundingRect(word).translated(x, origin.y());
        expected.append({word, ink, i});
        // The advance includes the space after the word, so x ends where the next word starts.
        x += metrics.horizontalAdvance(word + QLatin1Char(' '));
      }
    }
  }
  const TextRecognition result = recognise(recognizer, image);
  QCOMPARE(result.status, TextRecognition::Recognised);
  QStringList read;
  for (const shotengine::RecognisedWord& word : result.words) {
    read.append(word.text);
  }
  // The loop below indexes both lists together, so their sizes have to agree first. It also relies
  // on words arriving in reading order.
  QCOMPARE(read.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    const shotengine::RecognisedWord& word = result.words.at(i);
    const Expected& drawn = expected.at(i);
    QCOMPARE(word.text, drawn.text);
    QCOMPARE(word.line, drawn.line);
    // Within two pixels of the ink, each edge.
    const QRect near = drawn.box.adjusted(-2, -2, 2, 2);
    // The first test keeps the box from being too large, the second from being too small. With ink
    // starting at x = 100, the left edge that was read may lie from 98 to 102.
    QVERIFY2(near.contains(word.box) && word.box.contains(drawn.box.adjusted(2, 2, -2, -2)),
             qPrintable(QStringLiteral("%1: read at %2,%3 %4x%5, drawn at %6,%7 %8x%9")
                            .arg(word.text)
                            .arg(word.box.x())
                            .arg(word.box.y())
                            .arg(word.box.width())
                            .arg(word.box.height())
                            .arg(drawn.box.x())
                            .arg(drawn.box.y())
                            .arg(drawn.box.width())
                            .arg(drawn.box.height())));
    // One box per QChar of the text, so that a character's index is also the index of its box.
    QCOMPARE(word.glyphs.size(), word.text.size());
    for (int c = 0; c < word.glyphs.size(); ++c) {
      QVERIFY(word.box.contains(word.glyphs.at(c)));
      // Centres may coincide but not run backwards. The check for c == 0 comes first because the
      // first glyph has no predecessor to index.
      QVERIFY(c == 0 || word.glyphs.at(c).center().x() >= word.glyphs.at(c - 1).center().x());
    }
  }
}

void TextRecognizerTest::missingLanguageDataIsAMessage() {
  QTemporaryDir empty;
  TextRecognizer starved;
  // The folder exists but holds no language data, so both languages fail to load.
  starved.setDataPath(empty.path());
  const QImage image = ocrsamples::render(ocrsamples::chinese(), 24);
  const TextRecognition result = recognise(starved, image);
  QCOMPARE(result.status, TextRecognition::LanguageMissing);
  // The order counts in this comparison: English first, then Chinese.
  QCOMPARE(result.missing, QStringList({"eng", "chi_sim"}));
  QCOMPARE(result.dataPath, empty.path());
  // The messages are checked for fragments, the language code and one word, so their wording can
  // change without breaking the test. The folder is looked for in the log line.
  QVERIFY(messageIn(compkit::TranslationManager::LANGUAGE_ENGLISH, result).contains("chi_sim"));
  QVERIFY(messageIn(compkit::TranslationManager::LANGUAGE_ENGLISH, result).contains("missing"));
  QVERIFY(messageIn(compkit::TranslationManager::LANGUAGE_CHINESE, result).contains("chi_sim"));
  QVERIFY(result.logLine().contains(empty.path()));

  // The same recogniser reads again once its data is found.
  starved.setDataPath(QString());
  QCOMPARE(recognise(starved, image).status, TextRecognition::Recognised);
}

void TextRecognizerTest::missingDataFromTheEnvironment() {
  QTemporaryDir empty;
  // A null array means the variable was not set, which differs from set but empty; the restore
  // below needs that difference.
  const QByteArray saved = qgetenv("TESSDATA_PREFIX");
  qputenv("TESSDATA_PREFIX", QFile::encodeName(empty.path()));
  TextRecognizer starved;
  const TextRecognition result = recognise(starved, ocrsamples::render(ocrsamples::english(), 24));
  // The variable is restored before any check, since a failing QCOMPARE returns at once and would
  // leave the empty folder in force for the tests that follow.
  if (saved.isNull()) {
    qunsetenv("TESSDATA_PREFIX");
  } else {
    qputenv("TESSDATA_PREFIX", saved);
  }
  QCOMPARE(result.status, TextRecognition::LanguageMissing);
  QCOMPARE(result.missing, QStringList({"eng", "chi_sim"}));
}

// Without the Chinese data English is still read.
void TextRecognizerTest::readsWithTheLanguagesItFinds() {
  QTemporaryDir partial;
  const QString english = QStringLiteral("eng.traineddata");
  // A link is enough to offer the English data, and removing the temporary folder deletes the
  // link, not the system's file.
  QVERIFY(QFile::link(systemDataFile(english), QDir(partial.path()).filePath(english)));
  TextRecognizer halfLoaded;
  halfLoaded.setDataPath(partial.path());
  const ocrsamples::Sample sample = ocrsamples::english();
  const TextRecognition result = recognise(halfLoaded, ocrsamples::render(sample, 20));
  // One missing language must not turn the result into LanguageMissing as long as the other can be
  // read.
  QCOMPARE(result.status, TextRecognition::Recognised);
  QVERIFY2(ocrsamples::characterErrorRate(sample, result.text) <= 0.02, qPrintable(result.text));
}

void TextRecognizerTest::cancelledRequestsGiveNoResult() {
  const QImage image = ocrsamples::render(ocrsamples::english(), 20);
  QSignalSpy spy(&recognizer, &TextRecognizer::recognised);
  const int dropped = recognizer.recognise(image);
  // The cancel follows the request with no event handling in between, unlike the next test, which
  // waits for the reading to start.
  recognizer.cancel(dropped);
  const int kept = recognizer.recognise(image);
  TextRecognition result;
  QVERIFY(waitForResult(spy, kept, result));
  QCOMPARE(result.status, TextRecognition::Recognised);
  // Results arrive in request order, so the cancelled one would be in the spy by now.
  QCOMPARE(spy.size(), 1);
}

void TextRecognizerTest::cancelStopsAReadUnderWay() {
  QSignalSpy spy(&recognizer, &TextRecognizer::recognised);
  const int reading = recognizer.recognise(pageOfText(QSize(2560, 1440)));
  // Makes sure that the cancel meets a reading in progress and not a request that is still queued.
  QVERIFY(waitUntilStarted(recognizer, reading));
  recognizer.cancel(reading);
  // The next request is read once the cancelled one has stopped; it alone gets a result.
  const int next = recognizer.recognise(ocrsamples::render(ocrsamples::english(), 20));
  TextRecognition result;
  QVERIFY(waitForResult(spy, next, result));
  QCOMPARE(result.status, TextRecognition::Recognised);
  // A count of one shows that the cancelled request delivered nothing, neither a partial text nor
  // a status.
  QCOMPARE(spy.size(), 1);
}

// What quitting the application does: the destructor returns while a picture larger than the
// budget is being read (a broken cancel shows as this test running into its time limit).
void TextRecognizerTest::destructionStopsAReadUnderWay() {
  // Held by a pointer so that the test can choose the moment of destruction.
  auto quitting = std::make_unique<TextRecognizer>();
  QSignalSpy spy(quitting.get(), &TextRecognizer::recognised);
  QVERIFY(waitUntilStarted(*quitting, quitting->recognise(pageOfText(QSize(5120, 3600)))));
  // Runs the destructor here, in the middle of the reading. The spy outlives its sender and keeps
  // its records, so it can still be asked afterwards.
  quitting.reset();
  QCOMPARE(spy.size(), 0);
}

void TextRecognizerTest::oneInstancePerProcess() {
  QVERIFY(TextRecognizer::instance() != nullptr);
  QCOMPARE(TextRecognizer::instance(), TextRecognizer::instance());
  // As a child of the application object the shared instance is deleted along with it.
  QCOMPARE(TextRecognizer::instance()->parent(), QCoreApplication::instance());
}

// Each row gives a picture size, the heights of the lines found in it and the scale expected from
// them. Small text asks for enlargement to 16 px lines, while the pixel budget and the longest
// side set upper limits.
void TextRecognizerTest::readingScaleKeepsTheBudget_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QVector<int>>("lineHeights");
  QTest::addColumn<double>("scale");
  const double budget = double(shotengine::ocr::kPixelBudget);
  QTest::newRow("ordinary text is read as it is")
      << QSize(1000, 300) << QVector<int>{15, 16, 15, 15} << 1.0;
  QTest::newRow("13 px lines are read as they are")
      << QSize(400, 100) << QVector<int>{13, 14} << 1.0;
  // The middle height is 12, so the scale is 16 / 12, about 1.33. One pixel more, as in the row
  // above, and nothing is enlarged.
  QTest::newRow("12 px lines enlarged to 16 px")
      << QSize(400, 100) << QVector<int>{12, 12, 13} << 16.0 / 12;
  QTest::newRow("small lines enlarged to 16 px")
      << QSize(400, 100) << QVector<int>{9, 10, 9} << 16.0 / 9;
  // The median of 4, 8 and 30 is 8, which gives a scale of 2; the mean of 14 would have left the
  // picture as it is.
  QTest::newRow("the middle line decides") << QSize(400, 100) << QVector<int>{4, 8, 30} << 16.0 / 8;
  // A 4 px line would need 16 / 4 = 4 times, which is capped at 3.
  QTest::newRow("tiny lines at most three times") << QSize(200, 50) << QVector<int>{4, 5, 4} << 3.0;
  QTest::newRow("no lines found: not enlarged") << QSize(800, 600) << QVector<int>{} << 1.0;
  // Lines of 8 px ask for a scale of 2, which is four times the pixels. The area grows with the
  // square of the scale, hence the square root of budget over area.
  QTest::newRow("4K selection of small text: enlarged only up to the budget")
      << QSize(3840, 2160) << QVector<int>{8, 8, 8} << std::sqrt(budget / (3840.0 * 2160));
  QTest::newRow("4K selection of ordinary text") << QSize(3840, 2160) << QVector<int>{18} << 1.0;
  // Lines of 20 px need no enlargement, so here the budget alone decides, and the scale falls
  // below 1.
  QTest::newRow("above the budget: shrunk to it")
      << QSize(7680, 4320) << QVector<int>{20} << std::sqrt(budget / (7680.0 * 4320));
  // Lines of 6 px ask for about 2.67 times, or some 53,333 pixels of width. The side limit brings
  // that down to about 1.64, which makes the strip 32767 wide.
  QTest::newRow("a long strip: no side beyond 32767")
      << QSize(20000, 60) << QVector<int>{6} << 32767.0 / 20000;
}

void TextRecognizerTest::readingScaleKeepsTheBudget() {
  QFETCH(QSize, size);
  QFETCH(QVector<int>, lineHeights);
  QFETCH(double, scale);
  const double chosen = shotengine::ocr::readingScale(size, lineHeights);
  // The expected values are computed in floating point as well, so they are compared with a tiny
  // tolerance instead of for equality.
  QVERIFY2(std::abs(chosen - scale) < 1e-9, qPrintable(QString::number(chosen)));
  const QSize read = shotengine::ocr::scaledSize(size, chosen);
  // The limits are checked again on whole pixels, because rounding the scaled sides must not push
  // the picture over them. The product is taken in 64 bits so that it cannot overflow an int.
  QVERIFY(qint64(read.width()) * read.height() <= shotengine::ocr::kPixelBudget);
  QVERIFY(std::max(read.width(), read.height()) <= shotengine::ocr::kLongestSide);
}

void TextRecognizerTest::tidiesText_data() {
  QTest::addColumn<QString>("raw");
  QTest::addColumn<QString>("tidy");
  QTest::newRow("spaces between ideographs") << "今 天 下 午"
                                             << "今天下午";
  QTest::newRow("CJK punctuation") << "好 ， 谢 谢 。"
                                   << "好，谢谢。";
  // Even the double space survives: spaces are dropped beside ideographs and CJK marks, not
  // squeezed in general.
  QTest::newRow("Latin words keep their spaces") << "Hello  world"
                                                 << "Hello  world";
  // The spaces within the Chinese words go, while those between Chinese and the Latin file name
  // stay.
  QTest::newRow("mixed") << "打 开 report.pdf 文 件"
                         << "打开 report.pdf 文件";
  // Four line breaks shrink to two, which is one blank line; breaks at either end and spaces at a
  // line's end are removed.
  QTest::newRow("trailing spaces and blank runs") << "\n\nline one  \n\n\n\nline two\n\n"
                                                  << "line one\n\nline two";
  QTest::newRow("line break between ideographs stays") << "第一行\n第二行"
                                                       << "第一行\n第二行";
  // The spaces around the colon disappear together with the change of form, and a mark at the end
  // of a line counts as Chinese when an ideograph comes before it.
  QTest::newRow("ASCII marks in Chinese text made full-width")
      << "你好吗?\n地点不变 : 三楼,谢谢!\n开了."
      << "你好吗？\n地点不变：三楼，谢谢！\n开了。";
  // The colon follows an ideograph but Latin text comes after it, so it stays ASCII; so do the
  // points within the file name and the number.
  QTest::newRow("ASCII marks beside Latin text stay") << "文件 report.pdf 已保存: ok\n共 3.5 元"
                                                      << "文件 report.pdf 已保存: ok\n共 3.5 元";
}

void TextRecognizerTest::tidiesText() {
  QFETCH(QString, raw);
  QFETCH(QString, tidy);
  QCOMPARE(shotengine::ocr::tidyText(raw), tidy);
}

// `kept` is an index into `readings`, which holds one reading of the same line per language, each
// with its confidence.
void TextRecognizerTest::keepsTheMoreConfidentReading_data() {
  using shotengine::ocr::LineReading;
  QTest::addColumn<QVector<LineReading>>("readings");
  QTest::addColumn<int>("kept");
  // 88 beats 44, so index 1 is kept although the English reading comes first.
  QTest::newRow("Chinese line: the Chinese reading")
      << QVector<LineReading>{{"BART , HOBART.", 44}, {"春天来了，花园里的桃花都开了。", 88}} << 1;
  QTest::newRow("English line: the English reading")
      << QVector<LineReading>{{"the office wall", 95}, {"the of人ce wall", 71}} << 0;
  // A later reading has to be strictly better to replace an earlier one.
  QTest::newRow("equal: the first language") << QVector<LineReading>{{"a", 80}, {"b", 80}} << 0;
  QTest::newRow("one language loaded") << QVector<LineReading>{{"only", 10}} << 0;
}

// A reading has to pass on both length and confidence to count as settled; the rows fail one or
// both of these in turn.
void TextRecognizerTest::settlesOnlyLongConfidentReadings_data() {
  QTest::addColumn<shotengine::ocr::LineReading>("reading");
  QTest::addColumn<bool>("settled");
  QTest::newRow("an English line")
      << shotengine::ocr::LineReading{"the office wall before", 95} << true;
  // A confidence of exactly 85 is still enough, so the bound is inclusive.
  QTest::newRow("at the bound") << shotengine::ocr::LineReading{"one two three", 85} << true;
  QTest::newRow("a Chinese line read in English")
      << shotengine::ocr::LineReading{"BART , HOBART.", 44} << false;
  QTest::newRow("a Chinese word read in English")
      << shotengine::ocr::LineReading{"BE", 83} << false;
  // 96 is the highest confidence in the table, yet a single word is too little text to settle on.
  QTest::newRow("a confident word alone") << shotengine::ocr::LineReading{"Cancel", 96} << false;
}

void TextRecognizerTest::settlesOnlyLongConfidentReadings() {
  QFETCH(shotengine::ocr::LineReading, reading);
  QFETCH(bool, settled);
  QCOMPARE(shotengine::ocr::isSettled(reading), settled);
}

void TextRecognizerTest::keepsTheMoreConfidentReading() {
  QFETCH(QVector<shotengine::ocr::LineReading>, readings);
  QFETCH(int, kept);
  QCOMPARE(shotengine::ocr::betterReading(readings), kept);
}

void TextRecognizerTest::joinsLinesWithBlankLinesAtGaps() {
  // The first two boxes are 4 px apart (24 to 28), as are the last two (94 to 98). Between the
  // second and the third lie 38 px (42 to 80), which is the gap that becomes a blank line.
  const QVector<QRect> boxes = {QRect(10, 10, 200, 14), QRect(10, 28, 180, 14),
                                QRect(10, 80, 150, 14), QRect(10, 98, 150, 14)};
  QCOMPARE(shotengine::ocr::joinLines(boxes, {"one", "two", "three", "four"}),
           QStringLiteral("one\ntwo\n\nthree\nfour"));
  // A line without text is left out, and the wider gap it leaves, from 24 to 80, still gives one
  // blank line and not two.
  QCOMPARE(shotengine::ocr::joinLines(boxes, {"one", "", "three", "four"}),
           QStringLiteral("one\n\nthree\nfour"));
}

// Each row pairs a box with the number of dark pixels in it. Both the share of dark pixels and the
// box's dimensions count, so some rows fail on one and some on the other.
void TextRecognizerTest::findsDarkBackgrounds_data() {
  QTest::addColumn<QSize>("box");
  QTest::addColumn<qint64>("darkPixels");
  QTest::addColumn<bool>("background");
  QTest::newRow("a dark panel with its text") << QSize(300, 90) << qint64(300 * 90 * 0.85) << true;
  QTest::newRow("a dark button") << QSize(80, 24) << qint64(80 * 24 * 0.8) << true;
  // 495 of 900 pixels are dark, a share of 55 %, while the button above passes with 80 %.
  QTest::newRow("a bold glyph") << QSize(30, 30) << qint64(30 * 30 * 0.55) << false;
  // Every one of the 400 pixels is dark, so the size of the box alone rules it out.
  QTest::newRow("a filled square glyph, too small") << QSize(20, 20) << qint64(400) << false;
  QTest::newRow("a long rule, too thin") << QSize(600, 2) << qint64(1200) << false;
  // The outline is 2 px thick: 2000 dark pixels in a box of 60000, about 3 %.
  QTest::newRow("a frame, hollow") << QSize(300, 200) << qint64(2 * (300 + 200) * 2) << false;
}

void TextRecognizerTest::findsDarkBackgrounds() {
  QFETCH(QSize, box);
  QFETCH(qint64, darkPixels);
  QFETCH(bool, background);
  QCOMPARE(shotengine::ocr::isDarkBackground(box, darkPixels), background);
}

// QtTest calls the slot of this name once after the last test, so the rates appear together at the
// end of the log, also when some rows failed.
void TextRecognizerTest::cleanupTestCase() {
  qInfo().noquote() << "character error rates:\n" + rates.join(QLatin1Char('\n'));
}

// Supplies main() and the application object, which font rendering needs and which
// oneInstancePerProcess() expects as the shared recogniser's parent.
QTEST_MAIN(TextRecognizerTest)
#include "textrecognizer_test.moc"
