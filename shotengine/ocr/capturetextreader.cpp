/*
 * Turns the editor's selection into text through a request that is answered by a signal.
 * carryOut() opens the panel, starts the request and notes its id and the editor's content key;
 * show() fills the panel when the answer comes, and addTo() hands the text over. The id ties an
 * answer to the latest request, and the key ties the text to the content it was read from.
 */
#include "ocr/capturetextreader.h"

#include <QLayout>
#include <QWidget>

#include "editor/doneresult.h"
#include "editor/editorplacement.h"
#include "ocr/textpanel.h"
#include "ocr/textrecognizer.h"

namespace shotengine {

namespace {

// Logical pixels.
constexpr int kPanelWidth = 320;
constexpr int kPanelMinHeight = 160;
constexpr int kPanelMaxHeight = 420;
constexpr int kGap = 8;

}  // namespace

CaptureTextReader::CaptureTextReader(CaptureEditor* editor, TextRecognizer* recognizer)
    : QObject(editor), editor_(editor), recognizer_(recognizer) {
  connect(recognizer, &TextRecognizer::recognised, this, &CaptureTextReader::show);
  editor->addFeature(this);
}

CaptureTextReader::~CaptureTextReader() {
  // The recogniser must outlive this object, which the editor owns as its parent.
  recognizer_->cancel(request_);
}

void CaptureTextReader::carryOut() {
  const QImage selection = editor_->renderSelection();
  if (selection.isNull()) {
    return;
  }
  // Before request_ is overwritten, as the old id would then be lost.
  recognizer_->cancel(request_);
  ensurePanel();
  panel_->showWorking();
  placePanel();
  request_ = recognizer_->recognise(selection);
  read_ = editor_->contentKey();
}

void CaptureTextReader::show(int id, const TextRecognition& result) {
  // Drops answers to other requests and those that come after the panel was closed.
  if (id == request_ && panel_) {
    panel_->showResult(result);
    placePanel();
  }
}

void CaptureTextReader::closePanel() {
  recognizer_->cancel(request_);
  if (panel_) {
    // Later: this may run inside one of the panel's own signals.
    panel_->hide();
    panel_->deleteLater();
    // Cleared now, since the QPointer would only become null at the later deletion; until then
    // panelOpen() would still say true.
    panel_ = nullptr;
  }
}

// On the screen that holds the selection's top-right corner.
void CaptureTextReader::ensurePanel() {
  const int screen = editor_->desktop().layout().screenAt(editor_->selectionRect().topRight());
  QWidget* window = editor_->windows().at(screen);
  // A panel is a child of one screen's window, so a selection now on another screen needs a new
  // one. closePanel() also cancels request_, so this has to run before the new request starts.
  if (!panel_ || panel_->parentWidget() != window) {
    closePanel();
    panel_ = new TextPanel(window);
    connect(panel_, &TextPanel::closeRequested, this, &CaptureTextReader::closePanel);
  }
}

// Needs an open panel. Once there is text, a selection 600 high gives a panel 420 high, and one
// 100 high gives 160.
void CaptureTextReader::placePanel() {
  QWidget* window = panel_->parentWidget();
  const int screen = editor_->windows().indexOf(window);
  const QRect local =
      editor_->desktop().layout().toLocal(screen, QRectF(editor_->selectionRect())).toAlignedRect();
  panel_->layout()->activate();
  // Only as tall as its indicator or message until there is text.
  const int height = panel_->showsText() ? qBound(kPanelMinHeight, local.height(), kPanelMaxHeight)
                     : panel_->hasHeightForWidth() ? panel_->heightForWidth(kPanelWidth)
                                                   : panel_->sizeHint().height();
  panel_->setGeometry(
      placement::textPanel(local, window->rect(), QSize(kPanelWidth, height), kGap));
  panel_->show();
  panel_->raise();
}

void CaptureTextReader::addTo(DoneResult& done) const {
  if (panel_ && !panel_->isWorking() && !panel_->text().isEmpty() &&
      editor_->contentKey() == read_) {
    done.text = panel_->text();
  }
}

}  // namespace shotengine
