/*
 * Builds the floating panel of a long capture: a preview, the picture's size, a notice and the
 * buttons. Buttons and keys that stand for a command both leave through commandChosen, and
 * automatic scrolling has a signal of its own; the panel only reports the choice and does not act
 * on it. The show methods store what they are given, and retranslate() rebuilds the texts from
 * those stored values, so a language change keeps the current state on display.
 */
#include "longshot/longcapturepanel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "compkit/translationmanager.h"
#include "core/editortexts.h"
#include "core/look.h"

namespace shotengine {
namespace {

constexpr int kPreviewWidth = 168;
constexpr int kPreviewHeight = 240;

// The switch has no default, so a compiler that checks enum switches can warn when a Notice is
// added without a text; the return after it covers values outside the enumerators.
const char* noticeKey(LongCaptureModes::Notice notice) {
  switch (notice) {
    case LongCaptureModes::ScrollHint:
      return "ENGINE_LONG_SCROLL";
    case LongCaptureModes::NoMatch:
      return "ENGINE_LONG_NO_MATCH";
    case LongCaptureModes::Ambiguous:
      return "ENGINE_LONG_AMBIGUOUS";
    case LongCaptureModes::MaximumReached:
      return "ENGINE_LONG_MAXIMUM";
    case LongCaptureModes::OutOfMemory:
      return "ENGINE_LONG_NO_MEMORY";
    case LongCaptureModes::EndReached:
      return "ENGINE_LONG_END";
  }
  return "ENGINE_LONG_SCROLL";
}

}  // namespace

// Having no parent makes the panel a window of its own. On X11 the bypass flag leaves it
// unmanaged, so it gets no keyboard input until it is activated explicitly.
LongCapturePanel::LongCapturePanel()
    : QFrame(nullptr,
             Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 Qt::X11BypassWindowManagerHint),
      preview_(new QLabel(this)),
      size_(new QLabel(this)),
      notice_(new QLabel(this)),
      autoScroll_(new QPushButton(this)),
      cancel_(new QPushButton(this)),
      edit_(new QPushButton(this)),
      done_(new QPushButton(this)) {
  setObjectName(QStringLiteral("longCapturePanel"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::ArrowCursor);
  // arg() replaces every occurrence of the lowest-numbered marker, so five calls in number order
  // are enough although %2 and %5 each appear twice.
  setStyleSheet(QStringLiteral("#longCapturePanel { background: %1; border: 1px solid %2; }"
                               "QLabel { color: %3; }"
                               "#longCapturePreview { background: %4; border-radius: %5px; }"
                               "QPushButton { color: white; background: rgba(255, 255, 255, 30);"
                               " border: none; border-radius: %5px; padding: 5px 10px; }"
                               "QPushButton:disabled { color: rgba(255, 255, 255, 90); }"
                               "#longCaptureDone { background: %2; }")
                    .arg(look::css(look::kPanel))
                    .arg(look::css(look::kAccent))
                    .arg(look::css(look::kSoftText))
                    .arg(look::css(look::kReadout))
                    .arg(look::kChipRadius));
  preview_->setObjectName(QStringLiteral("longCapturePreview"));
  preview_->setFixedSize(previewBound());
  preview_->setAlignment(Qt::AlignCenter);
  size_->setObjectName(QStringLiteral("longCaptureSize"));
  size_->setFont(look::font(look::kTitlePixels, true));
  notice_->setObjectName(QStringLiteral("longCaptureNotice"));
  notice_->setFont(look::font(look::kTextPixels));
  notice_->setWordWrap(true);
  notice_->setFixedWidth(kPreviewWidth);
  done_->setObjectName(QStringLiteral("longCaptureDone"));
  autoScroll_->setObjectName(QStringLiteral("longCaptureAuto"));
  edit_->setObjectName(QStringLiteral("longCaptureEdit"));
  for (QPushButton* button : {autoScroll_, cancel_, edit_, done_}) {
    // The buttons refuse focus so that after a click the keys still reach the panel's
    // keyPressEvent() rather than a button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(look::font(look::kTextPixels));
  }
  connect(autoScroll_, &QPushButton::clicked, this, &LongCapturePanel::autoScrollChosen);
  connect(cancel_, &QPushButton::clicked, this,
          [this] { emit commandChosen(LongCaptureModes::Cancel); });
  connect(edit_, &QPushButton::clicked, this,
          [this] { emit commandChosen(LongCaptureModes::Edit); });
  connect(done_, &QPushButton::clicked, this,
          [this] { emit commandChosen(LongCaptureModes::Done); });

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  buttons->addWidget(cancel_, 1);
  buttons->addWidget(done_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(6);
  layout->addWidget(preview_);
  layout->addWidget(size_);
  layout->addWidget(notice_);
  layout->addWidget(autoScroll_);
  layout->addWidget(edit_);
  layout->addLayout(buttons);
  // The window follows its layout's size hint: since the notice has a fixed width and wraps, a
  // longer text makes the panel taller, not wider.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(compkit::TranslationManager::GetInstance(), &compkit::TranslationManager::LanguageChanged,
          this, &LongCapturePanel::retranslate);
  // Labels and most buttons have no text before this call, so it comes after all of them exist.
  retranslate();
}

QSize LongCapturePanel::previewBound() {
  return QSize(kPreviewWidth, kPreviewHeight);
}

void LongCapturePanel::showPicture(const QImage& preview, const QSize& size) {
  QPixmap pixmap = QPixmap::fromImage(preview);
  // The preview is taken as device pixels: at a ratio of 2, an image 336 pixels wide fills the 168
  // wide label.
  pixmap.setDevicePixelRatio(devicePixelRatioF());
  preview_->setPixmap(pixmap);
  pictureSize_ = size;
  retranslate();
}

void LongCapturePanel::showNotice(LongCaptureModes::Notice notice, int maximumHeight) {
  shownNotice_ = notice;
  maximumHeight_ = maximumHeight;
  retranslate();
}

void LongCapturePanel::setAutoScrollOffered(bool offered) {
  autoScroll_->setEnabled(offered);
}

void LongCapturePanel::keyPressEvent(QKeyEvent* event) {
  const LongCaptureModes::Command command =
      LongCaptureModes::commandForKey(event->key(), event->modifiers());
  if (command == LongCaptureModes::NoCommand) {
    QFrame::keyPressEvent(event);
    return;
  }
  emit commandChosen(command);
}

void LongCapturePanel::retranslate() {
  // The width fills the lowest-numbered marker of the text and the height the next, so
  // translations must number them in that order.
  size_->setText(
      editorText("ENGINE_LONG_HEIGHT").arg(pictureSize_.width()).arg(pictureSize_.height()));
  QString notice = editorText(noticeKey(shownNotice_));
  // Only this notice takes a number; arg() on a text without a marker would make Qt print a
  // warning.
  if (shownNotice_ == LongCaptureModes::MaximumReached) {
    notice = notice.arg(maximumHeight_);
  }
  notice_->setText(notice);
  autoScroll_->setText(editorText("ENGINE_LONG_AUTO"));
  cancel_->setText(editorText("TRANS_SCREENSHOT_CANCEL"));
  edit_->setText(editorText("ENGINE_LONG_EDIT"));
  done_->setText(editorText("TRANS_SCREENSHOT_DONE"));
}

}  // namespace shotengine
