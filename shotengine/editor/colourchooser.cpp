/*
 * A small panel that turns typed text into a colour. Opening it and each edit go through
 * showText(), which parses the field and updates shown_, the colour the chip reads through a
 * pointer. OK and Enter meet in accept(), which either closes the panel and emits chosen(), or
 * marks the text as refused and stays open. The pick button and Esc both hide the panel without a
 * colour, each with its own signal.
 */
#include "editor/colourchooser.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "compkit/translationmanager.h"
#include "core/editortexts.h"
#include "core/look.h"
#include "core/svgicon.h"
#include "editor/colourchoice.h"

namespace shotengine {
namespace {

constexpr int kIcon = 20;
// The field's frame and the message when a text is refused.
const QColor kRefused{0xff, 0x6b, 0x6b};

// A pipette over the drop it takes, drawn as the toolbar's icons are.
const char kPickIcon[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24">)"
    R"(<path d="M13 7l4 4M15.5 4.5a2.1 2.1 0 0 1 3 0l1 1a2.1 2.1 0 0 1 0 3L18 10l-4-4z)"
    R"(M14.5 8.5L6 17l-1 3 3-1 8.5-8.5" )"
    R"(fill="none" )"
    R"(stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)"
    R"(</svg>)";

// The chip that shows the colour of the field.
class Chip : public QWidget {
 public:
  // Keeps the pointer, not a copy, so the colour must outlive the chip, and whoever changes it
  // must call update() for the change to show.
  explicit Chip(const QColor* colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setFixedSize(24, 24);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.setBrush(*colour_);
    // The half-pixel inset centres the one-pixel pen on whole pixels: the 24 by 24 chip is
    // outlined from 0.5 to 23.5, so no edge is cut off or smeared over two pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::kChipRadius,
                            look::kChipRadius);
  }

 private:
  const QColor* colour_;
};

QString fieldStyle(const QColor& frame) {
  return QStringLiteral(
             "QLineEdit { color: white; background: rgba(255, 255, 255, 20); border: 1px solid %1;"
             " border-radius: %2px; padding: 3px 6px; font-size: %3px; }")
      .arg(look::css(frame))
      .arg(look::kChipRadius)
      .arg(look::kTextPixels);
}

}  // namespace

// shown_ is declared after chip_, so it is not yet constructed when its address is passed on; this
// works because Chip only stores the address here and reads the colour when it paints.
ColourChooser::ColourChooser(QWidget* parent)
    : QWidget(parent),
      chip_(new Chip(&shown_, this)),
      field_(new QLineEdit(this)),
      pick_(new QPushButton(this)),
      ok_(new QPushButton(this)),
      message_(new QLabel(this)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::ArrowCursor);
  field_->setMaxLength(16);
  field_->setFixedWidth(96);
  field_->setPlaceholderText(QStringLiteral("#RRGGBB"));
  // textEdited fires for the user's typing but not for setText(), which is why open() calls
  // showText() itself. Passing false clears an earlier refusal as soon as the text changes.
  connect(field_, &QLineEdit::textEdited, this, [this] { showText(false); });
  // Neither button takes the focus on a click, so the keyboard stays in the field and Enter and
  // Esc keep reaching this panel through it.
  pick_->setFocusPolicy(Qt::NoFocus);
  pick_->setFixedSize(28, 28);
  pick_->setStyleSheet(
      QStringLiteral("QPushButton { background: none; border: none; border-radius: %1px; }"
                     "QPushButton:hover { background: rgba(255, 255, 255, 36); }")
          .arg(look::kFaceRadius));
  connect(pick_, &QPushButton::clicked, this, [this] {
    // Hidden before the signal, so a receiver already finds the panel gone. Unlike dismiss(), this
    // does not hand the focus to the parent.
    hide();
    emit pickRequested();
  });
  ok_->setFocusPolicy(Qt::NoFocus);
  ok_->setCursor(Qt::PointingHandCursor);
  ok_->setStyleSheet(
      QStringLiteral(
          "QPushButton { color: white; background: %1; border: none; border-radius: %2px;"
          " padding: 4px 12px; font-size: %3px; }")
          .arg(look::css(look::kAccent))
          .arg(look::kChipRadius)
          .arg(look::kTextPixels));
  connect(ok_, &QPushButton::clicked, this, &ColourChooser::accept);
  message_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                              .arg(look::css(kRefused))
                              .arg(look::kTextPixels));
  message_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setHorizontalSpacing(6);
  layout->setVerticalSpacing(4);
  layout->addWidget(chip_, 0, 0);
  layout->addWidget(field_, 0, 1);
  layout->addWidget(pick_, 0, 2);
  layout->addWidget(ok_, 0, 3);
  layout->addWidget(message_, 1, 0, 1, 4);
  message_->hide();
  // Called once by hand, since the signal connected next reports only later changes of language.
  retranslate();
  connect(compkit::TranslationManager::GetInstance(), &compkit::TranslationManager::LanguageChanged,
          this, &ColourChooser::retranslate);
  // An explicit hide keeps the panel from appearing together with its parent; only open() shows
  // it.
  hide();
}

// name() leaves alpha out, so the field gets six digits, as parseHex() wants them. The whole text
// is selected, so typing replaces it.
void ColourChooser::open(const QColor& current) {
  field_->setText(current.name().toUpper());
  showText(false);
  show();
  raise();
  field_->setFocus();
  field_->selectAll();
}

void ColourChooser::retranslate() {
  field_->setToolTip(editorText("ENGINE_COLOUR_HEX"));
  pick_->setToolTip(editorText("ENGINE_COLOUR_PICK"));
  // The icon is rendered for the device pixel ratio that holds at this call.
  pick_->setIcon(QIcon(svgIcon(QByteArray(kPickIcon), QSize(kIcon, kIcon), devicePixelRatioF())));
  pick_->setIconSize(QSize(kIcon, kIcon));
  ok_->setText(editorText("TRANS_OK"));
  message_->setText(editorText("ENGINE_COLOUR_REFUSED"));
  adjustSize();
}

// Parses the text again rather than using shown_, which may still hold an earlier valid colour:
// after "#F5222D" is cut to "#F5222", shown_ is unchanged but the text is refused.
void ColourChooser::accept() {
  const std::optional<QColor> colour = colourchoice::parseHex(field_->text());
  if (!colour) {
    showText(true);
    field_->setFocus();
    return;
  }
  // The panel closes and returns the focus before the signal, so a slot that moves the focus or
  // opens the panel again has the last word.
  dismiss();
  emit chosen(*colour);
}

void ColourChooser::showText(bool refused) {
  const std::optional<QColor> colour = colourchoice::parseHex(field_->text());
  // Text that does not parse leaves shown_ alone, so the chip keeps the last valid colour while
  // the user is still typing.
  if (colour) {
    shown_ = *colour;
  }
  field_->setStyleSheet(fieldStyle(refused ? kRefused : QColor(255, 255, 255, 70)));
  message_->setVisible(refused);
  // Showing or hiding the message changes the height the layout needs, so the panel is resized
  // each time.
  adjustSize();
  chip_->update();
}

// Needs a parent widget: the focus goes to it without a null check.
void ColourChooser::dismiss() {
  hide();
  parentWidget()->setFocus();
}

void ColourChooser::keyPressEvent(QKeyEvent* event) {
  // The field leaves Enter and Esc to its parent: they end here, never reaching the capture.
  event->accept();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      accept();
      break;
    case Qt::Key_Escape:
      dismiss();
      // Emitted for Esc alone; accept() also goes through dismiss() but reports chosen() instead.
      emit closed();
      break;
    default:
      break;
  }
}

void ColourChooser::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath panel;
  panel.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::kPanelRadius,
                       look::kPanelRadius);
  // The window background is translucent, so the panel paints its own; alpha 245 of 255 lets a
  // little of what lies behind show through.
  painter.fillPath(panel, look::withAlpha(look::kPanel, 245));
  painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
  painter.drawPath(panel);
}

}  // namespace shotengine
