#include "recognizerworker.h"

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
}

void setGreyImage(tesseract::TessBaseAPI& engine, const QImage& grey) {
  engine.SetImage(grey.constBits(), grey.width(), grey.height(), 1, grey.bytesPerLine());
}

// The heights of the text lines that the layout analysis finds in the picture now set.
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

// Sets the capture as the engine reads it best: in grey, small text enlarged.
void setCapture(tesseract::TessBaseAPI& engine, const QImage& capture) {
  const QImage grey = ocr::greyScaled(capture, 1.0);
  setGreyImage(engine, grey);
  const double scale = ocr::enlargementFor(lineHeights(engine));
  if (scale > 1.0) {
    setGreyImage(engine, ocr::greyScaled(capture, scale));
  }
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

TextRecognition RecognizerWorker::ensureLoaded(const QString& dataPath) {
  TextRecognition state;
  state.status = TextRecognition::Recognised;
  if (engine && loadedDataPath == dataPath) {
    return state;
  }
  engine.reset();
  auto fresh = std::make_unique<tesseract::TessBaseAPI>();
  const QByteArray path = QFile::encodeName(dataPath);
  // Loads every language of the list that it finds; fails only when it finds none.
  if (fresh->Init(dataPath.isEmpty() ? nullptr : path.constData(), kLanguages,
                  tesseract::OEM_LSTM_ONLY) != 0) {
    state.status = TextRecognition::LanguageMissing;
    state.dataPath = dataPath.isEmpty() ? QString::fromLocal8Bit(fresh->GetDatapath()) : dataPath;
    const QDir folder(state.dataPath);
    state.missing = languagesWithout([&folder](const QString& language) {
      return QFileInfo::exists(folder.filePath(language + QStringLiteral(".traineddata")));
    });
    if (state.missing.isEmpty()) {
      state.missing = languagesWithout([](const QString&) { return false; });
    }
    return state;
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
  return state;
}

void RecognizerWorker::recognise(int id, const QImage& image, const QString& dataPath) {
  if (isCancelled(id)) {
    return;
  }
  TextRecognition result = ensureLoaded(dataPath);
  if (result.status == TextRecognition::Recognised) {
    setCapture(*engine, image);
    CancelCheck check{&cancelledUpTo, id};
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = cancelRequested;
    monitor.cancel_this = &check;
    const bool read = engine->Recognize(&monitor) == 0;
    if (isCancelled(id)) {
      engine->Clear();
      return;
    }
    const std::unique_ptr<char[]> text(read ? engine->GetUTF8Text() : nullptr);
    engine->Clear();
    result.status = text ? TextRecognition::Recognised : TextRecognition::RecognitionFailed;
    result.text = text ? ocr::tidyText(QString::fromUtf8(text.get())) : QString();
  }
  if (result.status != TextRecognition::Recognised) {
    qWarning().noquote() << Q_FUNC_INFO << __LINE__ << result.logLine();
  }
  emit finished(id, result);
}

}  // namespace shotengine
