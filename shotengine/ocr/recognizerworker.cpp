#include "ocr/recognizerworker.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/pageiterator.h>
#include <tesseract/resultiterator.h>

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRectF>

#include <algorithm>

#include "ocr/ocrtuning.h"

namespace shotengine {

namespace {

// Every picture is read for English and Simplified Chinese, whatever the interface language: what
// a capture shows does not depend on the menus. Each line is read by an engine per language, in
// this order, until a reading settles it (ocr::isSettled()), and the reading of higher confidence
// is kept. One engine loaded with both languages tries the second only on words that the first
// reads badly, so Chinese lines that English reads into confident Latin garbage ("BART ,
// HOBART.") and full-width punctuation that it reads as ASCII stayed so.
const QStringList& languages() {
  static const QStringList list = {QStringLiteral("eng"), QStringLiteral("chi_sim")};
  return list;
}

// Lines lower than this (in the picture as read) are enlarged to it before they are read: at 12
// and 14 pixels Chinese punctuation ("！", "。") and close glyphs were misread at their own size.
constexpr double kReadLineHeight = 24.0;

// Tesseract asks this between words whether to stop reading.
struct CancelCheck {
  const std::atomic<int>* cancelledUpTo;
  int id;
};

bool cancelRequested(void* data, int /*words*/) {
  const auto* check = static_cast<const CancelCheck*>(data);
  return check->id <= check->cancelledUpTo->load();
}

// The capture in 8-bit grey, as Leptonica holds it (four pixels to a 32-bit word, the first in
// the word's high byte).
Pix* greyPix(const QImage& capture) {
  const QImage grey = capture.convertToFormat(QImage::Format_Grayscale8);
  Pix* pix = pixCreate(grey.width(), grey.height(), 8);
  if (!pix) {
    return pix;
  }
  l_uint32* data = pixGetData(pix);
  const int wordsPerLine = pixGetWpl(pix);
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* from = grey.constScanLine(y);
    l_uint32* to = data + y * wordsPerLine;
    for (int x = 0; x < grey.width(); ++x) {
      SET_DATA_BYTE(to, x, from[x]);
    }
  }
  return pix;
}

// The languages of the list for which present() is false.
template <typename Present>
QStringList languagesWithout(Present present) {
  QStringList missing;
  for (const QString& language : languages()) {
    if (!present(language)) {
      missing.append(language);
    }
  }
  return missing;
}

void tuneForScreenshots(tesseract::TessBaseAPI& engine) {
  // Without a resolution in the picture Tesseract guesses one and warns; 300 is what it assumes
  // for text of the size it reads best.
  engine.SetVariable("user_defined_dpi", "300");
  // Columns of a table keep their spacing.
  engine.SetVariable("preserve_interword_spaces", "1");
  // The search for fixed-pitch (typewriter) rows took about a third of the layout analysis and
  // changed nothing that the line recogniser reads, monospaced text included.
  engine.SetVariable("textord_disable_pitch_test", "1");
}

QVector<int> greyHistogram(Pix* pix) {
  QVector<int> histogram(256);
  NUMA* counts = pixGetGrayHistogram(pix, 1);
  if (!counts) {
    return histogram;
  }
  for (int level = 0; level < std::min(256, numaGetCount(counts)); ++level) {
    numaGetIValue(counts, level, &histogram[level]);
  }
  numaDestroy(&counts);
  return histogram;
}

// The part of page inside box; null when the box lies outside.
Pix* clip(Pix* page, const QRect& box) {
  BOX* area = boxCreate(box.x(), box.y(), box.width(), box.height());
  Pix* part = area ? pixClipRectangle(page, area, nullptr) : nullptr;
  boxDestroy(&area);
  return part;
}

// Inverts the pixels of page under area, a mask placed at x, y, and under its holes (the text
// inside it). Only the area's own shape is inverted: with its whole bounding box, the page's
// light corners around a rounded message became dark specks, read as stray quotes and commas.
void invertUnder(Pix* page, int x, int y, Pix* area) {
  Pix* holes = pixHolesByFilling(area, 4);
  Pix* filled = holes ? pixOr(nullptr, area, holes) : nullptr;
  BOX* box = boxCreate(x, y, pixGetWidth(area), pixGetHeight(area));
  Pix* part = filled && box ? pixClipRectangle(page, box, nullptr) : nullptr;
  Pix* inverse = part ? pixInvert(nullptr, part) : nullptr;
  if (inverse && pixCombineMasked(part, inverse, filled) == 0) {
    pixRasterop(page, x, y, pixGetWidth(part), pixGetHeight(part), PIX_SRC, part, 0, 0);
  }
  pixDestroy(&inverse);
  pixDestroy(&part);
  boxDestroy(&box);
  pixDestroy(&filled);
  pixDestroy(&holes);
}

// Light text on a dark background (a dark theme, a coloured message or button) made dark on
// light. The layout analysis looks for dark text: in dark blocks it dropped lines (the first of a
// block, at 12 pixels) and read the blocks' edges as stray words.
void darkTextOnLight(Pix* page) {
  constexpr int kMiddleGrey = 128;
  Pix* dark = pixThresholdToBinary(page, kMiddleGrey);
  if (!dark) {
    return;
  }
  PIXA* areas = nullptr;
  BOXA* boxes = pixConnComp(dark, &areas, 8);
  for (int i = 0; areas && i < pixaGetCount(areas); ++i) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    pixaGetBoxGeometry(areas, i, &x, &y, &width, &height);
    if (!ocr::mayBeBackground(QSize(width, height))) {
      continue;
    }
    Pix* area = pixaGetPix(areas, i, L_CLONE);
    int darkPixels = 0;
    if (area && pixCountPixels(area, &darkPixels, nullptr) == 0 &&
        ocr::isDarkBackground(QSize(width, height), darkPixels)) {
      invertUnder(page, x, y, area);
    }
    pixDestroy(&area);
  }
  boxaDestroy(&boxes);
  pixaDestroy(&areas);
  pixDestroy(&dark);
}

// The boxes of the text lines that the layout analysis finds in page, in reading order. Screen
// captures hold blocks of lines (messages, dialogs, tables), rarely whole pages.
QVector<QRect> textLines(tesseract::TessBaseAPI& engine, Pix* page) {
  QVector<QRect> lines;
  engine.SetImage(page);
  engine.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
  const std::unique_ptr<tesseract::PageIterator> line(engine.AnalyseLayout());
  if (line) {
    // Dots above and below a line (the full stop "。" sits low in its cell) belong to it.
    line->SetBoundingBoxComponents(true, true);
    do {
      int left = 0;
      int top = 0;
      int right = 0;
      int bottom = 0;
      if (line->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) {
        lines.append(QRect(left, top, right - left, bottom - top));
      }
    } while (line->Next(tesseract::RIL_TEXTLINE));
  }
  engine.Clear();
  return lines;
}

// The words the engine has just recognised, each character with its box, placed by toPage.
template <typename ToPage>
QVector<RecognisedWord> wordsOf(tesseract::TessBaseAPI& engine, ToPage toPage) {
  QVector<RecognisedWord> words;
  const std::unique_ptr<tesseract::ResultIterator> symbol(engine.GetIterator());
  if (!symbol || symbol->Empty(tesseract::RIL_SYMBOL)) {
    return words;
  }
  do {
    const std::unique_ptr<char[]> text(symbol->GetUTF8Text(tesseract::RIL_SYMBOL));
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (!text || !symbol->BoundingBox(tesseract::RIL_SYMBOL, &left, &top, &right, &bottom)) {
      continue;
    }
    if (words.isEmpty() || symbol->IsAtBeginningOf(tesseract::RIL_WORD)) {
      // The word's own box: its glyphs' boxes are placed less surely (the last one ended up to
      // four pixels short of its ink).
      words.append(RecognisedWord());
      int wordLeft = 0;
      int wordTop = 0;
      int wordRight = 0;
      int wordBottom = 0;
      if (symbol->BoundingBox(tesseract::RIL_WORD, &wordLeft, &wordTop, &wordRight, &wordBottom)) {
        words.last().box =
            toPage(QRect(wordLeft, wordTop, wordRight - wordLeft, wordBottom - wordTop));
      }
    }
    RecognisedWord& word = words.last();
    const QString characters = QString::fromUtf8(text.get());
    const QRect box = toPage(QRect(left, top, right - left, bottom - top));
    word.text += characters;
    word.box = word.box.united(box);
    word.glyphs.insert(word.glyphs.size(), characters.size(), box);
  } while (symbol->Next(tesseract::RIL_SYMBOL));
  return words;
}

QVector<int> heightsOf(const QVector<QRect>& boxes) {
  QVector<int> heights;
  for (const QRect& box : boxes) {
    heights.append(box.height());
  }
  return heights;
}

}  // namespace

void RecognizerWorker::PixDeleter::operator()(Pix* pix) const {
  pixDestroy(&pix);
}

RecognizerWorker::RecognizerWorker() = default;

RecognizerWorker::~RecognizerWorker() = default;

void RecognizerWorker::cancelUpTo(int id) {
  int seen = cancelledUpTo.load();
  while (seen < id && !cancelledUpTo.compare_exchange_weak(seen, id)) {
  }
}

bool RecognizerWorker::isCancelled(int id) const {
  return id <= cancelledUpTo.load();
}

std::optional<TextRecognition> RecognizerWorker::loadFailure(const QString& dataPath) {
  if (!engines.empty() && loadedDataPath == dataPath) {
    return std::nullopt;
  }
  engines.clear();
  const QByteArray path = QFile::encodeName(dataPath);
  QString searched = dataPath;
  QStringList loaded;
  for (const QString& language : languages()) {
    auto engine = std::make_unique<tesseract::TessBaseAPI>();
    const bool found = engine->Init(dataPath.isEmpty() ? nullptr : path.constData(),
                                    language.toLatin1().constData(), tesseract::OEM_LSTM_ONLY) == 0;
    if (searched.isEmpty()) {
      searched = QString::fromLocal8Bit(engine->GetDatapath());
    }
    if (found) {
      tuneForScreenshots(*engine);
      engines.push_back(std::move(engine));
      loaded.append(language);
    }
  }
  if (engines.empty()) {
    TextRecognition failure;
    failure.status = TextRecognition::LanguageMissing;
    failure.dataPath = searched;
    const QDir folder(failure.dataPath);
    failure.missing = languagesWithout([&folder](const QString& language) {
      return QFileInfo::exists(folder.filePath(language + QStringLiteral(".traineddata")));
    });
    if (failure.missing.isEmpty()) {
      failure.missing = languagesWithout([](const QString&) { return false; });
    }
    return failure;
  }
  const QStringList missing =
      languagesWithout([&loaded](const QString& language) { return loaded.contains(language); });
  if (!missing.isEmpty()) {
    qWarning().noquote() << Q_FUNC_INFO << __LINE__
                         << QStringLiteral(
                                "text recognition without %1: language data missing (%2)")
                                .arg(missing.join(QStringLiteral(", ")), searched);
  }
  loadedDataPath = dataPath;
  return std::nullopt;
}

// Each step that cannot be stopped part-way works on at most the pixel budget, and the request is
// checked for cancelling between them.
RecognizerWorker::Picture RecognizerWorker::setPicture(int id,
                                                       const QImage& image,
                                                       PixPtr& page,
                                                       QVector<QRect>& lines) {
  tesseract::TessBaseAPI& layout = *engines.front();
  page.reset(greyPix(image));
  if (isCancelled(id)) {
    return Picture::Cancelled;
  }
  if (!page) {
    return Picture::Failed;
  }
  darkTextOnLight(page.get());
  if (isCancelled(id)) {
    return Picture::Cancelled;
  }
  double scale = ocr::budgetScale(image.size());
  if (scale >= 1.0) {
    lines = textLines(layout, page.get());
    scale = ocr::readingScale(image.size(), heightsOf(lines));
    if (isCancelled(id)) {
      return Picture::Cancelled;
    }
  }
  if (scale != 1.0) {
    const QSize size = ocr::scaledSize(image.size(), scale);
    page.reset(pixScaleToSize(page.get(), size.width(), size.height()));
    if (isCancelled(id)) {
      return Picture::Cancelled;
    }
    if (!page) {
      return Picture::Failed;
    }
    lines = textLines(layout, page.get());
  }
  return isCancelled(id) ? Picture::Cancelled : Picture::Set;
}

// The line is cut out of the page and framed in its background, so that nothing of its
// neighbours is read with it.
std::optional<RecognizerWorker::LineText> RecognizerWorker::readLine(int id,
                                                                     Pix* page,
                                                                     const QRect& box) {
  // A little of the page around the box: the edges of the glyphs, and punctuation that the
  // layout analysis took for specks.
  const QRect around =
      box.adjusted(-box.height() / 2, -box.height() / 8, box.height() / 2, box.height() / 8)
          .intersected(QRect(0, 0, pixGetWidth(page), pixGetHeight(page)));
  PixPtr line(clip(page, around));
  if (!line) {
    return LineText();
  }
  const double lineScale = box.height() < kReadLineHeight ? kReadLineHeight / box.height() : 1.0;
  if (lineScale != 1.0) {
    line.reset(pixScale(line.get(), lineScale, lineScale));
    if (!line) {
      return LineText();
    }
  }
  const int margin = std::max(4, int(box.height() * lineScale) / 2);
  line.reset(
      pixAddBorder(line.get(), margin, l_uint32(ocr::backgroundLevel(greyHistogram(line.get())))));
  if (!line) {
    return LineText();
  }
  // From the framed line's pixels back to the page's.
  const auto toPage = [&](const QRect& inLine) {
    return QRectF(QPointF(inLine.topLeft() - QPoint(margin, margin)) / lineScale + around.topLeft(),
                  QSizeF(inLine.size()) / lineScale)
        .toAlignedRect();
  };
  CancelCheck check{&cancelledUpTo, id};
  tesseract::ETEXT_DESC monitor;
  monitor.cancel = cancelRequested;
  monitor.cancel_this = &check;
  QVector<ocr::LineReading> readings;
  QVector<QVector<RecognisedWord>> words;
  for (const auto& engine : engines) {
    engine->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    engine->SetImage(line.get());
    ocr::LineReading reading;
    words.append(QVector<RecognisedWord>());
    if (engine->Recognize(&monitor) == 0) {
      const std::unique_ptr<char[]> text(engine->GetUTF8Text());
      reading.text = QString::fromUtf8(text.get()).trimmed();
      reading.confidence = engine->MeanTextConf();
      words.last() = wordsOf(*engine, toPage);
    }
    engine->Clear();
    if (isCancelled(id)) {
      return std::nullopt;
    }
    readings.append(reading);
    if (ocr::isSettled(reading)) {
      break;
    }
  }
  const int kept = ocr::betterReading(readings);
  return LineText{readings.at(kept).text, words.at(kept)};
}

std::optional<TextRecognition> RecognizerWorker::read(int id, const QImage& image) {
  TextRecognition result;
  PixPtr page;
  QVector<QRect> lines;
  switch (setPicture(id, image, page, lines)) {
    case Picture::Cancelled:
      return std::nullopt;
    case Picture::Failed:
      return result;
    case Picture::Set:
      break;
  }
  emit started(id);
  // Words are placed on the picture as it was given, not as it was read.
  const double toImage = double(image.width()) / pixGetWidth(page.get());
  const auto place = [toImage](const QRect& onPage) {
    return QRectF(QPointF(onPage.topLeft()) * toImage, QSizeF(onPage.size()) * toImage)
        .toAlignedRect();
  };
  QStringList texts;
  for (const QRect& box : lines) {
    const std::optional<LineText> line = readLine(id, page.get(), box);
    if (!line) {
      return std::nullopt;
    }
    texts.append(line->text);
    for (RecognisedWord word : line->words) {
      word.box = place(word.box);
      std::transform(word.glyphs.begin(), word.glyphs.end(), word.glyphs.begin(), place);
      word.line = texts.size() - 1;
      result.words.append(word);
    }
  }
  result.status = TextRecognition::Recognised;
  result.text = ocr::tidyText(ocr::joinLines(lines, texts));
  return result;
}

void RecognizerWorker::recognise(int id, const QImage& image, const QString& dataPath) {
  if (isCancelled(id)) {
    return;
  }
  std::optional<TextRecognition> result = loadFailure(dataPath);
  if (!result) {
    result = read(id, image);
    if (!result) {
      return;
    }
  }
  if (result->status != TextRecognition::Recognised) {
    qWarning().noquote() << Q_FUNC_INFO << __LINE__ << result->logLine();
  }
  emit finished(id, *result);
}

}  // namespace shotengine
