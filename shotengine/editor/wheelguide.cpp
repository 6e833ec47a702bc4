/*
 * Draws a small hint bubble with a title, a text and a button that dismisses it. It is built
 * hidden; present() shows it and sets a flag shared by the whole process, while the button hides
 * it and emits closed(), which lets the owner stop presenting it. The texts are set again at each
 * change of language.
 */
#include "editor/wheelguide.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "compkit/translationmanager.h"
#include "core/editortexts.h"
#include "core/look.h"

namespace shotengine {
namespace {

// Kept outside the object because guides are deleted and made anew when the toolbar changes
// windows.
bool shownInProcess = false;

}  // namespace

WheelGuide::WheelGuide(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(this)),
      body_(new QLabel(this)),
      gotIt_(new QPushButton(this)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  // With the width fixed and the body wrapping, a longer translation makes the bubble taller, not
  // wider.
  setFixedWidth(240);
  title_->setStyleSheet(
      QStringLiteral("color: white; font-weight: bold; font-size: %1px;").arg(look::kTitlePixels));
  body_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                           .arg(look::css(look::kSoftText))
                           .arg(look::kTextPixels));
  body_->setWordWrap(true);
  // Presses on the labels reach the guide itself, which handles none; QWidget ignores them by
  // default, so they go on to the parent.
  for (QLabel* label : {title_, body_}) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // A button takes focus on a click by default, which would pull the keyboard away from the view.
  gotIt_->setFocusPolicy(Qt::NoFocus);
  gotIt_->setCursor(Qt::PointingHandCursor);
  gotIt_->setStyleSheet(
      QStringLiteral(
          "QPushButton { color: %1; background: white; border: none; border-radius: 12px;"
          " padding: 4px 14px; font-size: %2px; }"
          "QPushButton:hover { background: #e8f0fe; }")
          .arg(look::css(look::kAccent))
          .arg(look::kTextPixels));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(6);
  layout->addWidget(title_);
  layout->addWidget(body_);
  layout->addWidget(gotIt_, 0, Qt::AlignRight);
  connect(gotIt_, &QPushButton::clicked, this, [this] {
    // Hidden before the signal, so receivers of closed() find the guide already gone from the
    // screen.
    hide();
    emit closed();
  });
  retranslate();
  // With this object as the receiver, Qt drops the connection when the guide is deleted.
  connect(compkit::TranslationManager::GetInstance(), &compkit::TranslationManager::LanguageChanged,
          this, &WheelGuide::retranslate);
  hide();
}

bool WheelGuide::wasShown() {
  return shownInProcess;
}

void WheelGuide::present() {
  shownInProcess = true;
  adjustSize();
  show();
  raise();
}

void WheelGuide::retranslate() {
  title_->setText(editorText("TRANS_SCREENSHOT_WHEELGUID_FIRST"));
  body_->setText(editorText("TRANS_SCREENSHOT_WHEELGUID_SECOND"));
  gotIt_->setText(editorText("TRANS_SCREENSHOT_WHEELGUID_SURE"));
  // Only the size follows the new texts; the position is set again by the owner's next placing.
  adjustSize();
}

void WheelGuide::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath bubble;
  // The half-pixel inset keeps the smoothed edge within the widget: at 240 wide the bubble spans
  // 0.5 to 239.5.
  bubble.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  painter.fillPath(bubble, look::withAlpha(look::kAccent, 245));
}

}  // namespace shotengine
