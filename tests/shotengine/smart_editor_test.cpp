// Text from a capture, redaction and one-click window selection in the shipped engine, in this
// process under Xvfb with real input from xdotool. A pattern covers the screen; windows of this
// test show known pictures or known lines at known places. Plain Xvfb has no window manager, so the
// windows the engine records are the root's children. Positions given to xdotool are X (device)
// pixels.
#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRasterWindow>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>

#include "ScreenshotManager.h"
#include "compkit/translationmanager.h"
#include "imagecompare.h"
#include "ocr/textrecognizer.h"
#include "ocrsamples.h"
#include "patternwindow.h"
#include "processsettings.h"
#include "redact/sensitivewords.h"
#include "widgets.h"
#include "xclip.h"
#include "xdo.h"
#include "xorgdummy.h"

using namespace shotest;

namespace {

// Recognition is CPU heavy and the machine is shared: wait long, never for a fixed time.
constexpr int kRecognitionTimeoutMs = 180000;
constexpr int kTimeoutMs = 20000;

struct Result {
  int code;
  QJsonObject extra;
};

compkit::TranslationManager* translations() {
  return compkit::TranslationManager::GetInstance();
}

// A frameless window showing a picture pixel for pixel at a place given in device pixels.
class PictureWindow : public QWidget {
 public:
  PictureWindow(const QImage& picture, const QPoint& at)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint),
        picture_(picture) {
    const qreal ratio = qApp->devicePixelRatio();
    setGeometry(QRect(at / ratio, picture.size() / ratio));
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // Where the window lies on the screen, in device pixels.
  QRect deviceRect() const { return QRect(pos() * devicePixelRatioF(), picture_.size()); }
  QPoint deviceCentre() const { return deviceRect().center(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.scale(1 / devicePixelRatioF(), 1 / devicePixelRatioF());
    painter.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
};

// A popup as a menu is one: a window of type Qt::Popup, which the X11 platform makes
// override-redirect, so that no window manager frames it or lists it. A plain window of that type,
// not a widget, so that it takes no grab of the pointer and keyboard from the editor.
class PopupWindow : public QRasterWindow {
 public:
  PopupWindow(const QImage& picture, const QPoint& at) : picture_(picture) {
    setFlags(Qt::Popup);
    const qreal ratio = qApp->devicePixelRatio();
    setGeometry(QRect(at / ratio, picture.size() / ratio));
  }
  QRect deviceRect() const { return QRect(position() * devicePixelRatio(), picture_.size()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.scale(1 / devicePixelRatio(), 1 / devicePixelRatio());
    painter.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
};

// Whether a window manager runs on the display: the root names its check window.
bool windowManagerRuns() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
  return xprop.waitForFinished(kTimeoutMs) && xprop.readAllStandardOutput().contains("window id");
}

QWidget* textPanel() {
  return visibleWidget("shotengine::TextPanel");
}

// The panel's finished text, or its message; empty while it is working.
QString panelText() {
  QWidget* panel = textPanel();
  auto* edit = panel ? panel->findChild<QPlainTextEdit*>() : nullptr;
  return edit && edit->isVisible() ? edit->toPlainText() : QString();
}

// What the panel's labels say (its state, or why there is no text).
QString panelStatus() {
  QStringList texts;
  if (QWidget* panel = textPanel()) {
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
      if (label->isVisible()) {
        texts << label->text();
      }
    }
  }
  return texts.join(QLatin1Char('\n'));
}

QAbstractButton* panelButton(bool copy) {
  QWidget* panel = textPanel();
  if (!panel) {
    return nullptr;
  }
  for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
    if ((qobject_cast<QPushButton*>(button) != nullptr) == copy) {
      return button;
    }
  }
  return nullptr;
}

// What the redaction notice beside the selection says; empty while none shows.
QString redactionNotice() {
  const auto* notice = qobject_cast<QLabel*>(visibleWidget("shotengine::RedactionNotice"));
  return notice ? notice->text() : QString();
}

// A page of lines, some with an item to hide, and where each item's ink lies on it.
struct RedactionPage {
  QImage picture;
  QVector<QRect> items;  // the e-mail, the phone number, the card number
  QRect plain;           // an order number that fails the checks, to be left alone
};

RedactionPage redactionPage() {
  const struct {
    const char* before;
    const char* item;
    const char* after;
  } lines[] = {
      {"Email ", "alice.smith@example.com", " on 2024-01-15"},
      {"Call ", "+86 138 1234 5678", " before 18:30"},
      {"Card ", "6222 0212 3456 7894", " paid $1,280.50"},
      {"Order ", "2023110512345678", " shipped"},
  };
  QFont font(ocrsamples::english().family);
  font.setPixelSize(20);
  const QFontMetrics metrics(font);
  const int lineHeight = metrics.lineSpacing() * 2;
  RedactionPage page;
  page.picture = QImage(600, lineHeight * 5, QImage::Format_RGB32);
  page.picture.fill(Qt::white);
  QPainter painter(&page.picture);
  painter.setFont(font);
  painter.setPen(Qt::black);
  int y = lineHeight;
  for (const auto& line : lines) {
    const QString before = QString::fromLatin1(line.before);
    const QString item = QString::fromLatin1(line.item);
    painter.drawText(QPoint(30, y), before + item + QString::fromLatin1(line.after));
    const QPoint at(30 + metrics.horizontalAdvance(before), y);
    page.items << ocrsamples::inkOf(font, item, at, page.picture.size());
    y += lineHeight;
  }
  page.plain = page.items.takeLast();
  return page;
}

// Whether every pixel of `area` of `picture` is white: flat-filled with the page's background.
bool flatWhite(const QImage& picture, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
        return false;
      }
    }
  }
  return true;
}

// Every message the process logs while one is installed, then passed on to Qt's own handler.
class LoggedMessages {
 public:
  LoggedMessages() { previous_ = qInstallMessageHandler(&LoggedMessages::keep); }
  ~LoggedMessages() { qInstallMessageHandler(previous_); }
  // Whether a message held `text` (spaces and dashes aside, as the recogniser may change them).
  static bool contain(QString text) {
    const QRegularExpression gaps(QStringLiteral("[\\s\\-]"));
    text.remove(gaps);
    return std::any_of(messages().begin(), messages().end(),
                       [&](QString message) { return message.remove(gaps).contains(text); });
  }

 private:
  static QStringList& messages() {
    static QStringList kept;
    return kept;
  }
  static void keep(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    messages() << message;
    previous_(type, context, message);
  }
  static inline QtMessageHandler previous_ = nullptr;
};

// Whether the screen now shows the page's `items` as the page has them, or each flat-filled, with
// the page's top-left corner at `corner`.
bool screenShows(const RedactionPage& page, const QPoint& corner, const QVector<QRect>& items) {
  const QImage screen = grabScreen();
  return std::all_of(items.begin(), items.end(), [&](const QRect& item) {
    return screen.copy(item.translated(corner)) == page.picture.copy(item);
  });
}
bool screenCovers(const QPoint& corner, const QVector<QRect>& items) {
  const QImage screen = grabScreen();
  return std::all_of(items.begin(), items.end(),
                     [&](const QRect& item) { return flatWhite(screen, item.translated(corner)); });
}

}  // namespace

class SmartEditorTest : public QObject {
  Q_OBJECT

 public:
  // The engine's widgets run in this process as they run in snapHost's.
  static void initMain() { applyProcessSettings(); }

 private:
  ScreenshotManager* engine = ScreenshotManager::getInstance();
  std::unique_ptr<PatternWindow> pattern;
  QTemporaryDir dir;
  QList<Result> results;

  // Starts an editor capture and waits until it shows and has the keyboard.
  bool openEditor(const QString& path) {
    const auto record = [this](int code, int, std::wstring, QJsonObject extra) {
      results << Result{code, extra};
    };
    if (!engine->start(record, 7, path.toStdWString(), "2", L"", L"session", 0) ||
        !QTest::qWaitFor([] { return editorWindow() != nullptr; }, kTimeoutMs)) {
      return false;
    }
    return waitForKeyboard(editorWindow(), kTimeoutMs);
  }

  // Clicks at `at` without dragging and checks that the selection's toolbar comes.
  bool clickToSelect(const QPoint& at) {
    return xdo::click(at) && QTest::qWaitFor([] { return toolbar() != nullptr; }, kTimeoutMs);
  }

  // Enter, and the one result that follows.
  bool finishWithEnter() {
    return xdo::key(QStringLiteral("Return")) &&
           QTest::qWaitFor([this] { return results.size() == 1; }, kTimeoutMs) &&
           QTest::qWaitFor([] { return editorWindow() == nullptr; }, kTimeoutMs);
  }

  // Selects the window with one click, asks for its text with X and waits for the text.
  QString readWindowText(const PictureWindow& window) {
    if (!clickToSelect(window.deviceCentre()) || !xdo::key(QStringLiteral("x")) ||
        !QTest::qWaitFor([] { return !panelText().isEmpty(); }, kRecognitionTimeoutMs)) {
      return QString();
    }
    return panelText();
  }

  void checkWrittenRegion(const QString& path, const QImage& screen, const QRect& region) {
    QCOMPARE(results.at(0).code, int(ScreenshotManager::CaptureDone));
    const QJsonObject& extra = results.at(0).extra;
    QCOMPARE(QRect(extra["x"].toInt(), extra["y"].toInt(), extra["width"].toInt(),
                   extra["height"].toInt()),
             region);
    const QImage written = readRgb(path);
    QVERIFY2(written == screen.copy(region),
             qPrintable(describeDifference(written, screen.copy(region))));
  }

 private slots:
  void initTestCase() {
    translations()->LoadBusinessTranslation(QStringLiteral(":/translation/translation.xml"));
    QVERIFY(dir.isValid());
    pattern = std::make_unique<PatternWindow>();
    QVERIFY(pattern->showAndWait());
  }

  void init() { results.clear(); }

  void cleanup() {
    if (editorWindow()) {
      // Its cancel result too, so that it cannot reach the next test.
      engine->exit();
      QTRY_VERIFY_WITH_TIMEOUT(editorWindow() == nullptr && !results.isEmpty(), kTimeoutMs);
    }
    shotengine::TextRecognizer::instance()->setDataPath(QString());
  }

  // What a capture shows is read alike whatever the interface language.
  void textOfTheSelectionToClipboardAndCaptureOk_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<int>("interfaceLanguage");
    for (const bool chinese : {false, true}) {
      const char* text = chinese ? "Chinese" : "English";
      QTest::addRow("%s, 20 px, English interface", text)
          << chinese << int(compkit::TranslationManager::LANGUAGE_ENGLISH);
      QTest::addRow("%s, 20 px, Chinese interface", text)
          << chinese << int(compkit::TranslationManager::LANGUAGE_CHINESE);
    }
  }

  void textOfTheSelectionToClipboardAndCaptureOk() {
    QFETCH(bool, chinese);
    QFETCH(int, interfaceLanguage);
    constexpr double kMaxErrorRate = 0.02;
    const ocrsamples::Sample sample = chinese ? ocrsamples::chinese() : ocrsamples::english();
    translations()->SetCurrentLanguageType(
        compkit::TranslationManager::LanguageType(interfaceLanguage));
    PictureWindow lines(ocrsamples::render(sample, 20), QPoint(40, 80));
    lines.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lines));
    const QString path = dir.filePath(QStringLiteral("text.png"));
    QVERIFY(openEditor(path));

    const QString read = readWindowText(lines);
    QVERIFY2(!read.isEmpty(), qPrintable(panelStatus()));
    QAbstractButton* copy = panelButton(true);
    QVERIFY(copy);
    QVERIFY(xdo::click(devicePosition(copy)));
    QString clipboard;
    QTRY_VERIFY_WITH_TIMEOUT(!(clipboard = clipboardThroughXclip()).isEmpty(), kTimeoutMs);
    QCOMPARE(clipboard, read);
    const double rate = ocrsamples::characterErrorRate(sample, clipboard);
    qInfo().noquote() << QTest::currentDataTag() << "CER" << rate * 100 << "% read:" << clipboard;
    QVERIFY2(rate <= kMaxErrorRate, qPrintable(clipboard));

    QVERIFY(finishWithEnter());
    QCOMPARE(results.at(0).code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results.at(0).extra.value("text").toString(), read);
    QCOMPARE(results.at(0).extra.value("width").toInt(), lines.deviceRect().width());
  }

  void editedTextReachesCaptureOk() {
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    PictureWindow lines(ocrsamples::render(ocrsamples::english(), 24), QPoint(40, 80));
    lines.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lines));
    QVERIFY(openEditor(dir.filePath(QStringLiteral("edited.png"))));
    QVERIFY(!readWindowText(lines).isEmpty());
    auto* edit = textPanel()->findChild<QPlainTextEdit*>();
    QVERIFY(xdo::click(devicePosition(edit)));
    QVERIFY(xdo::key(QStringLiteral("ctrl+a")));
    QVERIFY(xdo::type(QStringLiteral("edited by hand")));
    QTRY_COMPARE_WITH_TIMEOUT(panelText(), QString("edited by hand"), kTimeoutMs);
    // Keys typed into the panel are text, not the editor's tool keys or Enter.
    QVERIFY(xdo::key(QStringLiteral("Return")));
    QTRY_COMPARE_WITH_TIMEOUT(panelText(), QString("edited by hand\n"), kTimeoutMs);
    QCOMPARE(results.size(), 0);
    QVERIFY(xdo::key(QStringLiteral("BackSpace")));
    QTRY_COMPARE_WITH_TIMEOUT(panelText(), QString("edited by hand"), kTimeoutMs);
    // A click on the picture gives the keys back to the editor.
    QVERIFY(xdo::click(lines.deviceRect().topLeft() + QPoint(5, 5)));
    QVERIFY(finishWithEnter());
    QCOMPARE(results.at(0).extra.value("text").toString(), QString("edited by hand"));
  }

  // A text taller than the panel's box opens at its first line, scrolled to the top: when it is
  // first read, and when X reads it again into the same panel.
  void aLongTextOpensAtItsFirstLine_data() {
    QTest::addColumn<int>("reads");
    QTest::newRow("read once") << 1;
    QTest::newRow("read again") << 2;
  }

  void aLongTextOpensAtItsFirstLine() {
    QFETCH(int, reads);
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    ocrsamples::Sample sample = ocrsamples::english();
    const QStringList four = sample.lines;
    sample.lines.clear();
    for (int i = 0; i < 32; ++i) {
      sample.lines << QStringLiteral("%1 %2").arg(i + 1).arg(four.at(i % four.size()));
    }
    PictureWindow lines(ocrsamples::render(sample, 14), QPoint(40, 60));
    lines.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lines));
    QVERIFY(openEditor(dir.filePath(QStringLiteral("long.png"))));
    QString read = readWindowText(lines);
    for (int again = 1; again < reads; ++again) {
      QVERIFY(xdo::key(QStringLiteral("x")));
      QTRY_VERIFY_WITH_TIMEOUT(panelText().isEmpty(), kTimeoutMs);
      QTRY_VERIFY_WITH_TIMEOUT(!(read = panelText()).isEmpty(), kRecognitionTimeoutMs);
    }
    QVERIFY2(!read.isEmpty(), qPrintable(panelStatus()));
    auto* edit = textPanel()->findChild<QPlainTextEdit*>();
    QVERIFY(edit);
    // More lines than the box shows, so that where it starts matters.
    QVERIFY(edit->verticalScrollBar()->maximum() > 0);
    QCOMPARE(edit->verticalScrollBar()->value(), 0);
    const QTextBlock top = edit->cursorForPosition(QPoint(0, 0)).block();
    QCOMPARE(top.blockNumber(), 0);
    QCOMPARE(top.text(), read.section(QLatin1Char('\n'), 0, 0));
    QVERIFY(top.text().startsWith(QLatin1String("1 The quick")));
  }

  // The text goes with Done only while the selection and its marks are those it was read from.
  void textOfAnEarlierSelectionIsDropped_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("kept");
    QTest::newRow("nothing changed") << "none" << true;
    QTest::newRow("moved by a key") << "move" << false;
    QTest::newRow("moved away and back") << "move back" << true;
    QTest::newRow("resized with a handle") << "handle" << false;
    QTest::newRow("a mark added") << "mark" << false;
    QTest::newRow("another region chosen") << "again" << false;
  }

  void textOfAnEarlierSelectionIsDropped() {
    QFETCH(QString, change);
    QFETCH(bool, kept);
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    PictureWindow lines(ocrsamples::render(ocrsamples::english(), 24), QPoint(40, 80));
    lines.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lines));
    QVERIFY(openEditor(dir.filePath(QStringLiteral("stale.png"))));
    const QString read = readWindowText(lines);
    QVERIFY2(!read.isEmpty(), qPrintable(panelStatus()));
    const QRect window = lines.deviceRect();
    if (change == "move") {
      QVERIFY(xdo::key(QStringLiteral("Right")));
    } else if (change == "move back") {
      QVERIFY(xdo::key(QStringLiteral("Right Left")));
    } else if (change == "handle") {
      const QPoint corner = window.bottomRight() + QPoint(1, 1);
      QVERIFY(xdo::drag(corner, corner + QPoint(20, 10)));
    } else if (change == "mark") {
      QVERIFY(xdo::key(QStringLiteral("r")));
      QVERIFY(xdo::drag(window.topLeft() + QPoint(10, 10), window.topLeft() + QPoint(60, 40)));
    } else if (change == "again") {
      QVERIFY(xdo::click(window.center(), 3));
      QTRY_VERIFY_WITH_TIMEOUT(toolbar() == nullptr, kTimeoutMs);
      QVERIFY(xdo::drag(window.topLeft(), window.bottomRight() - QPoint(20, 20)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(toolbar() != nullptr, kTimeoutMs);
    // The panel still shows what was read.
    QCOMPARE(panelText(), read);
    QVERIFY(finishWithEnter());
    QCOMPARE(results.at(0).code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results.at(0).extra.contains("text"), kept);
    if (kept) {
      QCOMPARE(results.at(0).extra.value("text").toString(), read);
    }
  }

  void escAndTheCloseIconCloseThePanelFirst() {
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    PictureWindow lines(ocrsamples::render(ocrsamples::english(), 20), QPoint(40, 80));
    lines.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lines));
    QVERIFY(openEditor(dir.filePath(QStringLiteral("esc.png"))));
    QVERIFY(!readWindowText(lines).isEmpty());
    QVERIFY(xdo::click(devicePosition(panelButton(false))));
    QTRY_VERIFY_WITH_TIMEOUT(textPanel() == nullptr, kTimeoutMs);
    QVERIFY(editorWindow() != nullptr);

    // Esc while the text is still being read: the panel goes, the capture stays.
    QVERIFY(xdo::key(QStringLiteral("x")));
    QTRY_VERIFY_WITH_TIMEOUT(textPanel() != nullptr, kTimeoutMs);
    QVERIFY(xdo::key(QStringLiteral("Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(textPanel() == nullptr, kTimeoutMs);
    QVERIFY(editorWindow() != nullptr);
    QCOMPARE(results.size(), 0);

    // Without a panel Esc cancels, and a Done after a closed panel carries no text.
    QVERIFY(xdo::key(QStringLiteral("Escape")));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, kTimeoutMs);
    QCOMPARE(results.at(0).code, int(ScreenshotManager::CaptureCancelled));
  }

  // D covers every item of the region with a redaction mark, as one undo step; the marks are
  // ordinary marks afterwards, and the reply counts those left by kind. The written PNG, read
  // again, shows none of the items still covered.
  void redactionCoversTheItemsAsOneStep() {
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    const RedactionPage page = redactionPage();
    const LoggedMessages logged;
    PictureWindow window(page.picture, QPoint(40, 60));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString path = dir.filePath(QStringLiteral("redacted.png"));
    QVERIFY(openEditor(path));
    QVERIFY(clickToSelect(window.deviceCentre()));
    QVERIFY(toolbarButtonWithTip(QStringLiteral("Hide personal data(D)")));
    const QPoint corner = window.deviceRect().topLeft();
    const auto covered = [&corner](const QVector<QRect>& items) {
      return screenCovers(corner, items);
    };
    const auto shown = [&](const QVector<QRect>& items) {
      return screenShows(page, corner, items);
    };
    QVERIFY(shown(page.items + QVector<QRect>{page.plain}));

    QVERIFY(xdo::key(QStringLiteral("d")));
    QTRY_COMPARE_WITH_TIMEOUT(redactionNotice(), QString("Hidden: 3"), kRecognitionTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(covered(page.items), kTimeoutMs);
    QVERIFY(shown({page.plain}));
    // Again: the items are covered already, and the notice says so.
    QVERIFY(xdo::key(QStringLiteral("d")));
    QTRY_COMPARE_WITH_TIMEOUT(redactionNotice(), QString("Nothing new to hide"),
                              kRecognitionTimeoutMs);

    QVERIFY(xdo::key(QStringLiteral("ctrl+z")));
    QTRY_VERIFY_WITH_TIMEOUT(shown(page.items), kTimeoutMs);
    QVERIFY(xdo::key(QStringLiteral("ctrl+shift+z")));
    QTRY_VERIFY_WITH_TIMEOUT(covered(page.items), kTimeoutMs);
    // The phone number's mark chosen with a click and deleted: its number shows again.
    QVERIFY(xdo::click(page.items.at(1).translated(corner).center()));
    QVERIFY(xdo::key(QStringLiteral("Delete")));
    QTRY_VERIFY_WITH_TIMEOUT(shown({page.items.at(1)}), kTimeoutMs);
    QVERIFY(covered({page.items.at(0), page.items.at(2)}));

    QVERIFY(finishWithEnter());
    QCOMPARE(results.at(0).code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results.at(0).extra.value("redacted").toObject(),
             (QJsonObject{{"email", 1}, {"card", 1}}));
    const QImage written = readRgb(path);
    QCOMPARE(written.size(), page.picture.size());
    QVERIFY(flatWhite(written, page.items.at(0)) && flatWhite(written, page.items.at(2)));
    // Read again, the PNG shows the phone number alone of the three.
    shotengine::TextRecognizer* recognizer = shotengine::TextRecognizer::instance();
    QSignalSpy spy(recognizer, &shotengine::TextRecognizer::recognised);
    const int id = recognizer->recognise(written);
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty() && spy.last().at(0).toInt() == id,
                             kRecognitionTimeoutMs);
    const auto reading = spy.last().at(1).value<shotengine::TextRecognition>();
    QCOMPARE(reading.status, shotengine::TextRecognition::Recognised);
    QList<shotengine::redact::Kind> kinds;
    for (const shotengine::redact::Finding& finding :
         shotengine::redact::findSensitive(reading.words)) {
      kinds << finding.kind;
    }
    QCOMPARE(kinds, QList<shotengine::redact::Kind>{shotengine::redact::Kind::Phone});
    // Nothing of what was read reached the log.
    for (const char* item :
         {"alice.smith@example.com", "+86 138 1234 5678", "6222 0212 3456 7894"}) {
      QVERIFY2(!LoggedMessages::contain(QString::fromLatin1(item)), item);
    }
  }

  // Esc while the region is being read (pressed right after D, long before any reading ends)
  // cancels the reading, not the capture, and no mark comes of it: a reading afterwards finds all
  // three items new, and one undo shows them all again. Esc with only the notice of an outcome
  // showing cancels the capture.
  void escCancelsTheReadingFirst() {
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    const RedactionPage page = redactionPage();
    PictureWindow window(page.picture, QPoint(40, 60));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(openEditor(dir.filePath(QStringLiteral("esc-redaction.png"))));
    QVERIFY(clickToSelect(window.deviceCentre()));
    QVERIFY(xdo::key(QStringLiteral("d Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(redactionNotice().isEmpty(), kTimeoutMs);
    QVERIFY(editorWindow() != nullptr);
    QCOMPARE(results.size(), 0);

    QVERIFY(xdo::key(QStringLiteral("d")));
    QTRY_COMPARE_WITH_TIMEOUT(redactionNotice(), QString("Hidden: 3"), kRecognitionTimeoutMs);
    const QPoint corner = window.deviceRect().topLeft();
    QTRY_VERIFY_WITH_TIMEOUT(screenCovers(corner, page.items), kTimeoutMs);
    QVERIFY(xdo::key(QStringLiteral("ctrl+z")));
    QTRY_VERIFY_WITH_TIMEOUT(screenShows(page, corner, page.items), kTimeoutMs);
    QVERIFY(xdo::key(QStringLiteral("Escape")));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, kTimeoutMs);
    QCOMPARE(results.at(0).code, int(ScreenshotManager::CaptureCancelled));
  }

  void missingLanguageDataIsAMessage() {
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_CHINESE);
    QTemporaryDir empty;
    shotengine::TextRecognizer::instance()->setDataPath(empty.path());
    PictureWindow lines(ocrsamples::render(ocrsamples::chinese(), 20), QPoint(40, 80));
    lines.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lines));
    const QString path = dir.filePath(QStringLiteral("missing.png"));
    QVERIFY(openEditor(path));
    QVERIFY(clickToSelect(lines.deviceCentre()));
    QVERIFY(xdo::key(QStringLiteral("x")));
    QTRY_VERIFY_WITH_TIMEOUT(panelStatus().contains("chi_sim"), kRecognitionTimeoutMs);
    QVERIFY(panelStatus().contains(empty.path()));
    QVERIFY(panelText().isEmpty());
    // The rest of the editor still works: Done writes the capture, without text.
    QVERIFY(finishWithEnter());
    QCOMPARE(results.at(0).code, int(ScreenshotManager::CaptureDone));
    QVERIFY(!results.at(0).extra.contains("text"));
    QVERIFY(QFile::exists(path));
  }

  void hoverAndClickPickAWindow_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("upper window") << "upper";
    QTest::newRow("lower window, partly covered") << "lower";
    QTest::newRow("the pattern, a window as large as the screen") << "pattern";
  }

  void hoverAndClickPickAWindow() {
    QFETCH(QString, target);
    PictureWindow lower(PatternWindow::pattern(QSize(300, 200)).mirrored(true, false),
                        QPoint(100, 120));
    PictureWindow upper(PatternWindow::pattern(QSize(280, 220)).mirrored(false, true),
                        QPoint(300, 220));
    lower.show();
    upper.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lower));
    QVERIFY(QTest::qWaitForWindowExposed(&upper));
    upper.raise();
    QImage screen;
    QTRY_VERIFY_WITH_TIMEOUT((screen = grabScreen()).pixel(upper.deviceRect().topLeft()) !=
                                 pattern->picture().pixel(upper.deviceRect().topLeft()),
                             kTimeoutMs);
    const QRect lowerRect = lower.deviceRect();
    const QRect upperRect = upper.deviceRect();
    const QRect screenRect(QPoint(0, 0), screen.size());
    const QRect expected = target == "upper"   ? upperRect
                           : target == "lower" ? lowerRect
                                               : screenRect;
    // Where the pointer goes: a visible part of the target.
    const QPoint at = target == "upper"   ? upperRect.center()
                      : target == "lower" ? lowerRect.topLeft() + QPoint(30, 30)
                                          : QPoint(700, 80);

    const QString path = dir.filePath(QStringLiteral("window.png"));
    QVERIFY(openEditor(path));
    QVERIFY(xdo::moveTo(at));
    // The offered window shows undimmed, the rest dimmed: its inner corners look as on the screen,
    // the pixels just beyond its frame do not. (The magnifier lies below and right of the pointer,
    // away from these corners.)
    const auto inner = [](const QRect& r) {
      return QList<QPoint>{r.topLeft() + QPoint(3, 3), r.topRight() + QPoint(-3, 3),
                           r.bottomLeft() + QPoint(3, -3)};
    };
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          const QImage shown = grabScreen();
          for (const QPoint& p : inner(expected)) {
            if (shown.pixel(p) != screen.pixel(p)) {
              return false;
            }
          }
          return true;
        }(),
        kTimeoutMs);
    if (expected != screenRect) {
      const QImage shown = grabScreen();
      for (const QPoint& p : inner(expected.adjusted(-6, -6, 6, 6))) {
        QVERIFY2(shown.pixel(p) != screen.pixel(p), "outside the offered window is not dimmed");
      }
    }
    QVERIFY(toolbar() == nullptr);

    QVERIFY(clickToSelect(at));
    QVERIFY(finishWithEnter());
    checkWrittenRegion(path, screen, expected);
  }

  // Under a window manager, whose own list holds only the windows it manages, a menu open over a
  // managed window is what the user sees there, and a click selects it.
  void aMenuOverAManagedWindowIsPicked() {
    DependentProcess openbox(SIGTERM);
    openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY(openbox.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(windowManagerRuns(), kTimeoutMs);
    QWidget managed;
    managed.resize(QSize(500, 360) / qApp->devicePixelRatio());
    managed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&managed));
    // Framed by the window manager, wherever it placed the window.
    QTRY_VERIFY_WITH_TIMEOUT(managed.frameGeometry() != managed.geometry(), kTimeoutMs);
    const QPoint centre = managed.geometry().center() * managed.devicePixelRatioF();
    PopupWindow menu(PatternWindow::pattern(QSize(160, 120)).mirrored(true, true),
                     centre - QPoint(80, 60));
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QRect expected = menu.deviceRect();
    QImage screen;
    QTRY_VERIFY_WITH_TIMEOUT((screen = grabScreen()).copy(expected) ==
                                 PatternWindow::pattern(QSize(160, 120)).mirrored(true, true),
                             kTimeoutMs);

    const QString path = dir.filePath(QStringLiteral("menu.png"));
    QVERIFY(openEditor(path));
    QVERIFY(clickToSelect(expected.center()));
    QVERIFY(finishWithEnter());
    checkWrittenRegion(path, screen, expected);
    menu.close();
    managed.close();
    openbox.terminate();
    QVERIFY(openbox.waitForFinished(kTimeoutMs));
  }

  void dragStillSelectsFreely() {
    PictureWindow window(PatternWindow::pattern(QSize(300, 200)).mirrored(true, true),
                         QPoint(100, 120));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QImage screen;
    QTRY_VERIFY_WITH_TIMEOUT((screen = grabScreen()) != pattern->picture(), kTimeoutMs);
    const QString path = dir.filePath(QStringLiteral("drag.png"));
    QVERIFY(openEditor(path));
    QVERIFY(xdo::drag(QPoint(150, 150), QPoint(260, 230)));
    QTRY_VERIFY_WITH_TIMEOUT(toolbar() != nullptr, kTimeoutMs);
    QVERIFY(finishWithEnter());
    checkWrittenRegion(path, screen, QRect(150, 150, 110, 80));
  }

  // Qt takes a press at the place of the last one, soon after it, for a double-click, even when
  // the last press went to an editor that has since closed: it still selects.
  void aClickSoonAfterTheLastEditorSelects() {
    PictureWindow window(PatternWindow::pattern(QSize(300, 200)).mirrored(true, true),
                         QPoint(100, 120));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int interval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(600000);
    bool selectedTwice = true;
    for (int i = 0; i < 2 && selectedTwice; ++i) {
      results.clear();
      selectedTwice = openEditor(dir.filePath(QStringLiteral("soon.png"))) &&
                      clickToSelect(window.deviceCentre()) && finishWithEnter();
    }
    QApplication::setDoubleClickInterval(interval);
    QVERIFY(selectedTwice);
    QCOMPARE(results.at(0).extra.value("width").toInt(), window.deviceRect().width());
  }

  void clickOnTheBareDesktopSelectsTheScreen() {
    pattern->hide();
    QImage screen;
    QTRY_VERIFY_WITH_TIMEOUT((screen = grabScreen()) != pattern->picture(), kTimeoutMs);
    const QString path = dir.filePath(QStringLiteral("desktop.png"));
    const bool opened = openEditor(path);
    const bool picked = opened && clickToSelect(QPoint(400, 300)) && finishWithEnter();
    QVERIFY(pattern->showAndWait());
    QVERIFY(picked);
    checkWrittenRegion(path, screen, QRect(QPoint(0, 0), screen.size()));
  }
};

QTEST_MAIN(SmartEditorTest)
#include "smart_editor_test.moc"
