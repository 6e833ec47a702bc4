/*
 * Turns the editor's selection into text and shows it in a panel beside that selection. A request
 * from the editor runs read(), which cancels the earlier recognition, places the panel and hands
 * the rendered selection to the recognizer; show() fills the panel once a result with the current
 * request id arrives. The panel is created when first needed, and its finished text is offered to
 * the editor through extra().
 */
#include "capturetextreader.h"

#include <QKeyEvent>
#include <QWidget>

#include "captureeditor.h"
#include "compkit/translationmanager.h"
#include "textpanel.h"
#include "textrecognizer.h"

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
  connect(editor, &CaptureEditor::toTextRequested, this, &CaptureTextReader::read);
  connect(recognizer, &TextRecognizer::recognised, this, &CaptureTextReader::show);
  editor->addExtraSource([this] { return extra(); });
  for (QWidget* window : editor->windows()) {
    // A filter sees events before the window does, which lets Escape close the panel first.
    window->installEventFilter(this);
  }
}

CaptureTextReader::~CaptureTextReader() {
  recognizer_->cancel(request_);
}

void CaptureTextReader::read() {
  const QImage selection = editor_->renderSelection();
  // A null image leaves an open panel and its request as they were.
  if (selection.isNull()) {
    return;
  }
  recognizer_->cancel(request_);
  // Must come before the new request is stored: placePanel() may call closePanel(), which cancels
  // request_.
  placePanel();
  panel_->showWorking();
  const int language = compkit::TranslationManager::GetInstance()->GetCurrentLanguageType();
  request_ = recognizer_->recognise(selection, TextRecognizer::languagesFor(language));
}

void CaptureTextReader::show(int id, const TextRecognition& result) {
  // A late result of a replaced request carries an older id and is dropped; after closePanel()
  // there is no panel to fill.
  if (id == request_ && panel_) {
    panel_->showResult(result);
  }
}

void CaptureTextReader::closePanel() {
  recognizer_->cancel(request_);
  if (panel_) {
    // Later: this may run inside one of the panel's own signals.
    panel_->hide();
    panel_->deleteLater();
    // Reset at once, because the object lives on until the event loop deletes it and must not be
    // reused meanwhile.
    panel_ = nullptr;
  }
}

// Beside the selection on the screen that holds its top-right corner: to its right, else to its
// left, else over its right edge; top-aligned with it, kept on the screen.
void CaptureTextReader::placePanel() {
  const QRect selection = editor_->selectionRect();
  const QList<QWidget*> windows = editor_->windows();
  const int screen = editor_->desktop().layout().screenAt(selection.topRight());
  QWidget* window = windows.at(screen);
  // The panel is a child of one window, so a selection on another screen needs a new panel.
  if (!panel_ || panel_->parentWidget() != window) {
    closePanel();
    panel_ = new TextPanel(window);
    connect(panel_, &TextPanel::closeRequested, this, &CaptureTextReader::closePanel);
  }
  const QRect local =
      editor_->desktop().layout().toLocal(screen, QRectF(selection)).toAlignedRect();
  // A selection 100 high gives a panel of 160, one of 600 gives 420.
  const int height = qBound(kPanelMinHeight, local.height(), kPanelMaxHeight);
  const QRect area = window->rect();
  int x = local.right() + kGap;
  // In a window 1920 wide area.right() is 1919. A selection from 1500 to 1700 gives x = 1708, and
  // 1708 + 320 is too far, so the panel goes left to 1500 - 8 - 320 = 1172. With a left edge at
  // 100 that would be negative, and x becomes 1919 - 320 = 1599.
  if (x + kPanelWidth > area.right()) {
    x = local.left() - kGap - kPanelWidth >= 0 ? local.left() - kGap - kPanelWidth
                                               : area.right() - kPanelWidth;
  }
  const int y = qBound(0, local.top(), area.height() - height);
  panel_->setGeometry(x, y, kPanelWidth, height);
  panel_->show();
  panel_->raise();
}

QJsonObject CaptureTextReader::extra() const {
  if (!panel_ || panel_->isWorking() || panel_->text().isEmpty()) {
    return QJsonObject();
  }
  return QJsonObject{{QStringLiteral("text"), panel_->text()}};
}

bool CaptureTextReader::eventFilter(QObject* watched, QEvent* event) {
  // Escape is swallowed only while a panel is open; the next press reaches the window as usual.
  if (panel_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    closePanel();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace shotengine
