#include "recognizerworker.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/pageiterator.h>

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <string>
#include <vector>

#include "ocrtuning.h"

namespace shotengine {

namespace {

// Every picture is read for English and Simplified Chinese, whatever the interface language:
// what a capture shows does not depend on the menus. English comes first: most screen text is
// Latin, and Tesseract tries the other language only on words the first could not read well (and
// stays with the last language that read well), so English text costs about what English alone
// does.
constexpr char kLanguages[] = "eng+chi_sim";

// Tesseract asks this between words whether to stop reading.
struct CancelCheck {
  const std::atomic<int>* cancelledUpTo;
  int id;
};

bool cancelRequested(void* data, int /*words*/) {
  const auto* check = static_cast<const CancelCheck*>(data);
  return check->id <= check->cancelledUpTo->load();
}

struct PixDeleter {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// The capture in 8-bit grey, as Leptonica holds it (four pixels to a 32-bit word, the first in
// the word's high byte).
PixPtr greyPix(const QImage& capture) {
  const QImage grey = capture.convertToFormat(QImage::Format_Grayscale8);
  PixPtr pix(pixCreate(grey.width(), grey.height(), 8));
  if (!pix) {
    return pix;
  }
  l_uint32* data = pixGetData(pix.get());
  const int wordsPerLine = pixGetWpl(pix.get());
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
  for (const QString& language : QString::fromLatin1(kLanguages).split(QLatin1Char('+'))) {
    if (!present(language)) {
      missing.append(language);
    }
  }
  return missing;
}

void tuneForScreenshots(tesseract::TessBaseAPI& engine) {
  // Screen captures hold blocks of lines (messages, dialogs, tables), rarely whole pages.
  engine.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
  // Without a resolution in the picture Tesseract guesses one and warns; 300 is what it assumes
  // for text of the size it reads best.
  engine.SetVariable("user_defined_dpi", "300");
  // Columns of a table keep their spacing.
  engine.SetVariable("preserve_interword_spaces", "1");
  // The search for fixed-pitch (typewriter) rows took about a third of the layout analysis and
  // changed nothing that the line recogniser reads, monospaced text included.
  engine.SetVariable("textord_disable_pitch_test", "1");
}

// The heights of the text lines that the layout analysis finds in the picture now set. The
// analysis is kept: Recognize() reads these lines without analysing again.
QVector<int> lineHeights(tesseract::TessBaseAPI& engine) {
  QVector<int> heights;
  const std::unique_ptr<tesseract::PageIterator> line(engine.AnalyseLayout());
  if (!line) {
    return heights;
  }
  do {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (line->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) {
      heights.append(bottom - top);
    }
  } while (line->Next(tesseract::RIL_TEXTLINE));
  return heights;
}

}  // namespace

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
  if (engine && loadedDataPath == dataPath) {
    return std::nullopt;
  }
  engine.reset();
  auto fresh = std::make_unique<tesseract::TessBaseAPI>();
  const QByteArray path = QFile::encodeName(dataPath);
  // Loads every language of the list that it finds; fails only when it finds none.
  if (fresh->Init(dataPath.isEmpty() ? nullptr : path.constData(), kLanguages,
                  tesseract::OEM_LSTM_ONLY) != 0) {
    TextRecognition failure;
    failure.status = TextRecognition::LanguageMissing;
    failure.dataPath = dataPath.isEmpty() ? QString::fromLocal8Bit(fresh->GetDatapath()) : dataPath;
    const QDir folder(failure.dataPath);
    failure.missing = languagesWithout([&folder](const QString& language) {
      return QFileInfo::exists(folder.filePath(language + QStringLiteral(".traineddata")));
    });
    if (failure.missing.isEmpty()) {
      failure.missing = languagesWithout([](const QString&) { return false; });
    }
    return failure;
  }
  std::vector<std::string> loaded;
  fresh->GetLoadedLanguagesAsVector(&loaded);
  const QStringList missing = languagesWithout([&loaded](const QString& language) {
    return std::find(loaded.begin(), loaded.end(), language.toStdString()) != loaded.end();
  });
  if (!missing.isEmpty()) {
    qWarning().noquote() << Q_FUNC_INFO << __LINE__
                         << QStringLiteral(
                                "text recognition without %1: language data missing (%2)")
                                .arg(missing.join(QStringLiteral(", ")),
                                     QString::fromLocal8Bit(fresh->GetDatapath()));
  }
  tuneForScreenshots(*fresh);
  engine = std::move(fresh);
  loadedDataPath = dataPath;
  return std::nullopt;
}

// Each step that cannot be stopped part-way works on at most the pixel budget, and the request is
// checked for cancelling between them.
RecognizerWorker::Picture RecognizerWorker::setPicture(int id, const QImage& image) {
  PixPtr picture = greyPix(image);
  if (isCancelled(id)) {
    return Picture::Cancelled;
  }
  if (!picture) {
    return Picture::Failed;
  }
  double scale = ocr::budgetScale(image.size());
  if (scale >= 1.0) {
    engine->SetImage(picture.get());
    scale = ocr::readingScale(image.size(), lineHeights(*engine));
    if (isCancelled(id)) {
      return Picture::Cancelled;
    }
  }
  if (scale != 1.0) {
    const QSize size = ocr::scaledSize(image.size(), scale);
    picture.reset(pixScaleToSize(picture.get(), size.width(), size.height()));
    if (isCancelled(id)) {
      return Picture::Cancelled;
    }
    if (!picture) {
      return Picture::Failed;
    }
    engine->SetImage(picture.get());
  }
  return Picture::Set;
}

std::optional<TextRecognition> RecognizerWorker::read(int id, const QImage& image) {
  TextRecognition result;
  switch (setPicture(id, image)) {
    case Picture::Cancelled:
      return std::nullopt;
    case Picture::Failed:
      return result;
    case Picture::Set:
      break;
  }
  // Tesseract stops between two words once the request is cancelled.
  CancelCheck check{&cancelledUpTo, id};
  tesseract::ETEXT_DESC monitor;
  monitor.cancel = cancelRequested;
  monitor.cancel_this = &check;
  emit started(id);
  const bool recognised = engine->Recognize(&monitor) == 0;
  if (isCancelled(id)) {
    return std::nullopt;
  }
  const std::unique_ptr<char[]> text(recognised ? engine->GetUTF8Text() : nullptr);
  if (text) {
    result.status = TextRecognition::Recognised;
    result.text = ocr::tidyText(QString::fromUtf8(text.get()));
  }
  return result;
}

void RecognizerWorker::recognise(int id, const QImage& image, const QString& dataPath) {
  if (isCancelled(id)) {
    return;
  }
  std::optional<TextRecognition> result = loadFailure(dataPath);
  if (!result) {
    result = read(id, image);
    engine->Clear();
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
