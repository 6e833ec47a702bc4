/*
 * Shows one message at a time over the parent window: a reading stays up, while an outcome starts
 * a timer that hides the label.
 */
#include "redact/redactionnotice.h"

#include "core/look.h"

namespace shotengine {

namespace {

constexpr int kOutcomeMs = 2500;

}  // namespace

RedactionNotice::RedactionNotice(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("redactionNotice"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setFont(look::font(look::kTextPixels));
  setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px;"
                               " padding: 6px 10px; }")
                    .arg(look::css(look::kReadout), look::css(look::kSoftText))
                    .arg(look::kChipRadius));
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(kOutcomeMs);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void RedactionNotice::showReading(const QString& text) {
  // An earlier outcome's countdown may still run and would hide the message of the new reading.
  hideTimer_.stop();
  showText(text);
}

void RedactionNotice::showOutcome(const QString& text) {
  showText(text);
  hideTimer_.start();
}

void RedactionNotice::showText(const QString& text) {
  setText(text);
  // The label takes its new size here, before the caller places it by size().
  adjustSize();
  show();
  raise();
}

}  // namespace shotengine
