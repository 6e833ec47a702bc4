// Redaction measured on rendered captures: lines of known fonts at 11 to 20 px on light and dark
// backgrounds, in English and Chinese, with items planted beside text of the same look that must
// stay (dates, prices, order numbers that fail the checks, version numbers). Each picture is read,
// its items covered, written as the engine writes a capture, and read again: no planted item may
// be readable there, and the text that must stay must be left uncovered.
#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "core/capturewriter.h"
#include "marks/redactionmark.h"
#include "ocr/textrecognizer.h"
#include "ocrsamples.h"
#include "redact/captureredactor.h"

using shotengine::CaptureRedactor;
using shotengine::RedactionMark;
using shotengine::TextRecognition;
using shotengine::TextRecognizer;

namespace {

// Recognition is CPU heavy and the machine is shared: wait long, never for a fixed time.
constexpr int kRecognitionTimeoutMs = 180000;

// One line: text before the item, the item, text after it; `planted` says whether the item must
// be hidden or must stay.
struct Line {
  const char* before;
  const char* item;
  const char* after;
  bool planted;
  bool chinese;
};

const Line kLines[] = {
    {"Email ", "alice.smith@example.com", " on 2024-01-15", true, false},
    {"Call ", "+86 138 1234 5678", " before 18:30", true, false},
    {"Card ", "6222 0212 3456 7894", " paid $1,280.50", true, false},
    {"Server ", "192.168.10.24", " runs v2.4.17", true, false},
    {"Order ", "2023110512345678", " shipped", false, false},
    {"Version ", "10.0.19045", " of 2023-11-05", false, false},
    {"password: ", "Tr0ub4dor", " (changed)", true, false},
    {"手机：", "139 8765 4321", "，下午三点", true, true},
    {"身份证：", "11010519491231002X", "", true, true},
    {"邮箱 ", "zhang.wei@163.com", " 已确认", true, true},
    {"订单号 ", "2023110512345678", " 已发货", false, true},
    {"价格 ", "¥1,299.00", "，含运费", false, true},
};

struct Placed {
  QString item;
  QRect ink;
  bool planted;
};

// The lines in their fonts at pixelSize on the scheme's background; each item's ink box in placed.
QImage renderLines(int pixelSize, const ocrsamples::Scheme& scheme, QVector<Placed>& placed) {
  QFont english(QStringLiteral("DejaVu Sans"));
  QFont chinese(QStringLiteral("WenQuanYi Zen Hei"));
  english.setPixelSize(pixelSize);
  chinese.setPixelSize(pixelSize);
  const int lineHeight = QFontMetrics(chinese).lineSpacing() * 2;
  QImage image(pixelSize * 34, lineHeight * (int(std::size(kLines)) + 1), QImage::Format_RGB32);
  image.fill(scheme.background);
  QPainter painter(&image);
  painter.setPen(scheme.text);
  int y = lineHeight;
  for (const Line& line : kLines) {
    const QFont& font = line.chinese ? chinese : english;
    const QFontMetrics metrics(font);
    painter.setFont(font);
    const QString before = QString::fromUtf8(line.before);
    const QString item = QString::fromUtf8(line.item);
    const QPoint origin(pixelSize * 2, y);
    painter.drawText(origin, before + item + QString::fromUtf8(line.after));
    placed.append(
        {item,
         ocrsamples::inkOf(font, item, origin + QPoint(metrics.horizontalAdvance(before), 0),
                           image.size()),
         line.planted});
    y += lineHeight;
  }
  return image;
}

// Text compared without spaces and dashes, which the recogniser may add or drop.
QString squeezed(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("[\\s\\-]")));
}

TextRecognition recognise(TextRecognizer& recognizer, const QImage& image) {
  QSignalSpy spy(&recognizer, &TextRecognizer::recognised);
  const int id = recognizer.recognise(image);
  while (QTest::qWaitFor([&] { return !spy.isEmpty() && spy.last().at(0).toInt() == id; },
                         kRecognitionTimeoutMs) == false) {
    qWarning() << "no result for request" << id;
    return TextRecognition();
  }
  return spy.last().at(1).value<TextRecognition>();
}

}  // namespace

class RedactionRecallTest : public QObject {
  Q_OBJECT

 private slots:
  void hidesPlantedItemsAndLeavesTheRest();
  void findsNothingNewUnderItsMarks();
  void cancelledRedactionGivesNothing();

 private:
  TextRecognizer recognizer;
};

void RedactionRecallTest::hidesPlantedItemsAndLeavesTheRest() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  int planted = 0;
  int hidden = 0;
  int decoys = 0;
  int leftAlone = 0;
  QStringList misses;
  for (const int pixelSize : {11, 14, 17, 20}) {
    for (const bool dark : {false, true}) {
      // Each fill on every other picture.
      const RedactionMark::Fill fill =
          (pixelSize + int(dark)) % 2 ? RedactionMark::Fill::Mosaic : RedactionMark::Fill::Flat;
      const QString tag = QStringLiteral("%1px %2 %3")
                              .arg(pixelSize)
                              .arg(dark ? "dark" : "light")
                              .arg(fill == RedactionMark::Fill::Flat ? "flat" : "mosaic");
      QVector<Placed> placed;
      const QImage picture = renderLines(
          pixelSize, dark ? ocrsamples::lightOnDark() : ocrsamples::darkOnLight(), placed);
      CaptureRedactor redactor(&recognizer);
      QSignalSpy done(&redactor, &CaptureRedactor::finished);
      redactor.redact(picture, picture.rect(), shotengine::MosaicJitter(pixelSize), fill, {});
      QVERIFY(done.wait(kRecognitionTimeoutMs));
      QCOMPARE(redactor.status(), TextRecognition::Recognised);
      std::vector<std::unique_ptr<shotengine::Mark>> marks = redactor.takeMarks();
      QImage covered = picture;
      {
        QPainter painter(&covered);
        for (const auto& mark : marks) {
          mark->paint(painter);
        }
      }
      const QString path = dir.filePath(QStringLiteral("%1.png").arg(tag));
      QCOMPARE(shotengine::writeCapture(covered, path, QString()).status,
               shotengine::WriteResult::Written);
      const TextRecognition again = recognise(recognizer, QImage(path));
      QCOMPARE(again.status, TextRecognition::Recognised);
      const QString reread = squeezed(again.text);
      for (const Placed& item : placed) {
        const bool isCovered = std::any_of(marks.begin(), marks.end(), [&item](const auto& mark) {
          return static_cast<const RedactionMark&>(*mark).area().contains(item.ink);
        });
        const bool touched = std::any_of(marks.begin(), marks.end(), [&item](const auto& mark) {
          return static_cast<const RedactionMark&>(*mark).area().intersects(item.ink);
        });
        if (item.planted) {
          ++planted;
          const bool ok = isCovered && !reread.contains(squeezed(item.item));
          hidden += ok;
          if (!ok) {
            misses.append(QStringLiteral("%1: %2 readable").arg(tag, item.item));
          }
        } else {
          ++decoys;
          leftAlone += !touched;
          if (touched) {
            misses.append(QStringLiteral("%1: %2 covered").arg(tag, item.item));
          }
        }
      }
    }
  }
  const double recall = double(hidden) / planted;
  const double kept = double(leftAlone) / decoys;
  qInfo().noquote() << QStringLiteral(
                           "planted items hidden %1/%2 (%3%), text left alone %4/%5 (%6%)")
                           .arg(hidden)
                           .arg(planted)
                           .arg(recall * 100, 0, 'f', 1)
                           .arg(leftAlone)
                           .arg(decoys)
                           .arg(kept * 100, 0, 'f', 1);
  QVERIFY2(recall >= 0.98, qPrintable(misses.join(QStringLiteral("; "))));
  QVERIFY2(kept >= 0.98, qPrintable(misses.join(QStringLiteral("; "))));
}

// A second redaction of the same region, with the first one's areas covered, finds nothing new;
// an uncovered item is still found. The counts name kinds and numbers only.
void RedactionRecallTest::findsNothingNewUnderItsMarks() {
  QVector<Placed> placed;
  const QImage picture = renderLines(16, ocrsamples::darkOnLight(), placed);
  CaptureRedactor redactor(&recognizer);
  QSignalSpy done(&redactor, &CaptureRedactor::finished);
  const QRect region(0, 0, picture.width(), picture.height() / 2);
  redactor.redact(picture, region, shotengine::MosaicJitter(1), RedactionMark::Fill::Flat, {});
  QVERIFY(done.wait(kRecognitionTimeoutMs));
  QVector<QRect> covered;
  for (const shotengine::redact::Finding& finding : redactor.findings()) {
    QVERIFY(region.contains(finding.box));
    covered.append(finding.box);
  }
  QCOMPARE(redactor.takeMarks().size(), size_t(covered.size()));
  // The first half holds an e-mail address, a phone, a card and an IP address, and the order and
  // version numbers that stay.
  QCOMPARE(CaptureRedactor::countsByKind(redactor.findings()),
           (QJsonObject{{"email", 1}, {"phone", 1}, {"card", 1}, {"ip", 1}}));
  redactor.redact(picture, region, shotengine::MosaicJitter(1), RedactionMark::Fill::Flat, covered);
  QVERIFY(done.wait(kRecognitionTimeoutMs));
  QCOMPARE(redactor.status(), TextRecognition::Recognised);
  QVERIFY(redactor.findings().isEmpty());
  QVERIFY(redactor.takeMarks().empty());
  covered.removeFirst();
  redactor.redact(picture, region, shotengine::MosaicJitter(1), RedactionMark::Fill::Flat, covered);
  QVERIFY(done.wait(kRecognitionTimeoutMs));
  QCOMPARE(CaptureRedactor::countsByKind(redactor.findings()), (QJsonObject{{"email", 1}}));
}

// A reading cancelled, or replaced by another, sends nothing for itself.
void RedactionRecallTest::cancelledRedactionGivesNothing() {
  QVector<Placed> placed;
  const QImage picture = renderLines(16, ocrsamples::darkOnLight(), placed);
  CaptureRedactor redactor(&recognizer);
  QSignalSpy done(&redactor, &CaptureRedactor::finished);
  redactor.redact(picture, picture.rect(), shotengine::MosaicJitter(1), RedactionMark::Fill::Flat,
                  {});
  QVERIFY(redactor.isBusy());
  redactor.cancel();
  QVERIFY(!redactor.isBusy());
  // The recogniser answers in order: once this one is done, the cancelled one is long gone.
  QCOMPARE(recognise(recognizer, picture).status, TextRecognition::Recognised);
  QCOMPARE(done.size(), 0);
  QVERIFY(redactor.takeMarks().empty());
}

QTEST_MAIN(RedactionRecallTest)
#include "redaction_recall_test.moc"
