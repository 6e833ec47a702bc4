/*
 * Shows a text recognition in one of three states: working, text read, or the reason nothing was
 * read. The constructor builds the child widgets once; showWorking() and showResult() switch state
 * by hiding and showing them. Both store working_ and result_ first and end with retranslate(),
 * which derives the labels from these two fields and also runs when the language changes. Closing
 * is only requested by signal; the panel does not hide itself.
 */
#include "ocr/textpanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "compkit/translationmanager.h"
#include "core/editortexts.h"
#include "core/look.h"
#include "core/svgicon.h"

namespace shotengine {

namespace {

constexpr int kCloseIcon = 16;

}  // namespace

TextPanel::TextPanel(QWidget* parent)
    : QFrame(parent),
      status_(new QLabel(this)),
      busy_(new QProgressBar(this)),
      notice_(new QLabel(this)),
      edit_(new QPlainTextEdit(this)),
      copy_(new QPushButton(this)),
      close_(new QToolButton(this)) {
  // The #textPanel selector in the style sheet below matches this name, so the background and
  // rounded corners depend on it.
  setObjectName(QStringLiteral("textPanel"));
  setAttribute(Qt::WA_NoMousePropagation);
  setCursor(Qt::ArrowCursor);
  // Each arg() fills the lowest-numbered marker still left, so the values must stay in the order
  // %1 to %4.
  setStyleSheet(QStringLiteral("#textPanel { background: %1; border-radius: %2px; }"
                               "QLabel { color: %3; }"
                               "QPlainTextEdit { background: white; color: black; border: none;"
                               " border-radius: %4px; }"
                               "QToolButton { border: none; }")
                    .arg(look::css(look::kPanel))
                    .arg(look::kPanelRadius)
                    .arg(look::css(look::kSoftText))
                    .arg(look::kChipRadius));
  notice_->setWordWrap(true);
  notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  busy_->setRange(0, 0);  // no known end: the bar runs to and fro while the text is read
  busy_->setTextVisible(false);
  busy_->setFixedHeight(4);
  close_->setIcon(QIcon(svgIcon(QStringLiteral(":/images/business/capture/to_text_cancel.svg"),
                                QSize(kCloseIcon, kCloseIcon), devicePixelRatioF())));
  // Clicking a button that takes no focus leaves the keyboard focus in the text box if it was
  // there.
  close_->setFocusPolicy(Qt::NoFocus);
  copy_->setFocusPolicy(Qt::NoFocus);

  auto* header = new QHBoxLayout;
  header->addWidget(status_, 1);
  header->addWidget(copy_);
  header->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(header);
  layout->addWidget(busy_);
  layout->addWidget(notice_);
  layout->addWidget(edit_, 1);

  connect(copy_, &QPushButton::clicked, this, &TextPanel::copy);
  connect(close_, &QToolButton::clicked, this, &TextPanel::closeRequested);
  connect(compkit::TranslationManager::GetInstance(), &compkit::TranslationManager::LanguageChanged,
          this, &TextPanel::retranslate);
  retranslate();
}

void TextPanel::showWorking() {
  working_ = true;
  // A default result has the status RecognitionFailed, so retranslate() puts the failure message
  // into notice_, which stays hidden while working.
  result_ = TextRecognition();
  edit_->clear();
  edit_->hide();
  notice_->hide();
  busy_->show();
  copy_->setEnabled(false);
  retranslate();
}

void TextPanel::showResult(const TextRecognition& result) {
  working_ = false;
  result_ = result;
  busy_->hide();
  const bool read = result.status == TextRecognition::Recognised;
  edit_->setPlainText(read ? result.text : QString());
  edit_->setVisible(read);
  notice_->setVisible(!read);
  copy_->setEnabled(read);
  retranslate();
}

bool TextPanel::isWorking() const {
  return working_;
}

bool TextPanel::showsText() const {
  return !working_ && result_.status == TextRecognition::Recognised;
}

QString TextPanel::text() const {
  return showsText() ? edit_->toPlainText() : QString();
}

void TextPanel::copy() {
  // Takes the content of the edit box rather than result_.text, so the user's corrections are
  // copied too.
  QGuiApplication::clipboard()->setText(edit_->toPlainText());
}

void TextPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    emit closeRequested();
    return;
  }
  QFrame::keyPressEvent(event);
}

// Leaves edit_ alone, so a language change does not undo the user's edits. For a Recognised result
// message() is the text itself, but showResult() has hidden notice_ by then.
void TextPanel::retranslate() {
  status_->setText(editorText(working_ ? "ENGINE_TEXT_RECOGNISING" : "TRANS_SCREENSHOT_TEXT"));
  notice_->setText(result_.message());
  copy_->setText(editorText("TRANS_COPY"));
  close_->setToolTip(editorText("TRANS_PINFORM_CLOSE"));
}

}  // namespace shotengine
