// The table of the marking tools as data: every tool has one row, and each row holds what the
// toolbar, the keys, the editor's first styles and the mark factory read from it (an icon that
// draws, a tooltip in both languages, a key no other row takes first, sizes the wheel reaches, a
// colour of the second row, a usage report of its own, marks of its kind).
#include <QFile>
#include <QSet>
#include <QtTest>

#include "compkit/translationmanager.h"
#include "core/editortexts.h"
#include "core/svgicon.h"
#include "editor/editorkeys.h"
#include "editor/editortoolbar.h"
#include "marks/mosaicjitter.h"
#include "marks/tooltable.h"

using namespace shotengine;

namespace {

compkit::TranslationManager* translations() {
  return compkit::TranslationManager::GetInstance();
}

QByteArray iconOf(const char* icon) {
  if (qstrncmp(icon, "<svg", 4) == 0) {
    return QByteArray(icon);
  }
  QFile file(QStringLiteral(":/images/business/capture/") + QLatin1String(icon));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether `icon` drawn at the toolbar's size leaves some pixel.
bool draws(const QByteArray& icon) {
  const QImage image = svgIcon(icon, QSize(20, 20), 1).toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

class ToolTableTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    translations()->LoadBusinessTranslation(QStringLiteral(":/translation/translation.xml"));
    QVERIFY(translations()->GetEntryCount() > 0);
  }

  void everyToolHasOneRow() {
    QSet<int> kinds;
    for (const ToolRow& row : toolRows()) {
      QVERIFY2(!kinds.contains(int(row.kind)), row.track);
      kinds << int(row.kind);
      QCOMPARE(int(toolRow(row.kind).kind), int(row.kind));
    }
    // The kinds run from the first to the last without a gap.
    QCOMPARE(kinds.size(), int(ToolKind::Highlighter) + 1);
  }

  void eachRowHoldsWhatItsReadersNeed() {
    const QList<QColor> palette = EditorToolbar::palette();
    QSet<int> keys;
    QSet<QByteArray> tracks;
    editorkeys::State region;
    region.selected = true;
    const QImage picture(64, 64, QImage::Format_RGB32);
    for (const ToolRow& row : toolRows()) {
      const QByteArray name = row.track;
      QVERIFY2(draws(iconOf(row.icon)), name);
      for (const auto language : {compkit::TranslationManager::LANGUAGE_CHINESE,
                                  compkit::TranslationManager::LANGUAGE_ENGLISH}) {
        translations()->SetCurrentLanguageType(language);
        const QString tip = editorText(row.tip);
        QVERIFY2(!tip.isEmpty() && tip != QLatin1String(row.tip), name);
      }
      QVERIFY2(name.startsWith("screenshot_tool_") && !tracks.contains(name), name);
      tracks << name;
      // Its key takes it, in a region and with a mark chosen alike.
      QVERIFY2(!keys.contains(row.key), name);
      keys << row.key;
      for (const bool chosen : {false, true}) {
        editorkeys::State state = region;
        state.markChosen = chosen;
        const std::optional<editorkeys::Row> key =
            editorkeys::match(editorkeys::rows(), row.key, Qt::NoModifier, state);
        QVERIFY2(key && key->action == editorkeys::Action::ChooseTool, name);
        QCOMPARE(int(key->tool), int(row.kind));
      }
      QVERIFY2(row.minimumSize <= row.sizes[0] && row.sizes[0] < row.sizes[1] &&
                   row.sizes[1] < row.sizes[2] && row.sizes[2] <= row.maximumSize,
               name);
      const ToolStyle style = defaultStyle(row.kind);
      QVERIFY2(palette.contains(style.color), name);
      QCOMPARE(style.size, row.sizes[1]);
      QCOMPARE(boundedSize(row.kind, row.maximumSize + 1), row.maximumSize);
      QCOMPARE(boundedSize(row.kind, row.minimumSize - 1), row.minimumSize);
      QCOMPARE(int(createMark(row.kind, style, picture, MosaicJitter(1))->kind()), int(row.kind));
    }
  }

  // Only the freehand tools paint over what lies under the press; the shapes choose.
  void theStrokesAreTheFreehandTools() {
    QSet<int> strokes;
    for (const ToolRow& row : toolRows()) {
      if (row.stroke) {
        strokes << int(row.kind);
      }
    }
    QCOMPARE(strokes,
             (QSet<int>{int(ToolKind::Brush), int(ToolKind::Mosaic), int(ToolKind::Highlighter)}));
  }

  // The mosaic's area form is a mark of its own, of the mosaic's kind, that keeps its form.
  void theMosaicsFormIsItsStyle() {
    const QImage picture(64, 64, QImage::Format_RGB32);
    for (const bool area : {false, true}) {
      ToolStyle style = defaultStyle(ToolKind::Mosaic);
      style.area = area;
      const auto mark = createMark(ToolKind::Mosaic, style, picture, MosaicJitter(1));
      QCOMPARE(int(mark->kind()), int(ToolKind::Mosaic));
      QCOMPARE(mark->style().area, area);
      style.area = !area;
      mark->setStyle(style);
      QCOMPARE(mark->style().area, area);
    }
  }
};

QTEST_MAIN(ToolTableTest)
#include "tooltable_test.moc"
