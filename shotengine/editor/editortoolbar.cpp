/*
 * Builds, arranges and paints the capture editor's toolbar: a first row with the tool and command
 * buttons, and a second row with the sizes, styles and colours of one tool. Clicks go out as
 * signals, and showTool brings the answer back: it stores the tool and style the second row works
 * from and corrects the checked marks. panels() measures the rows for placement::toolbar, and
 * place() applies the rectangles that come out. showTool, setRecentColours and a language change
 * can alter the rows' sizes, so measuring and placing have to follow them. The rows are plain
 * child widgets; the toolbar itself paints the panels and shadows beneath them.
 */
#include "editor/editortoolbar.h"

#include <QAbstractButton>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <utility>

#include "compkit/translationmanager.h"
#include "core/editortexts.h"
#include "core/look.h"
#include "core/svgicon.h"
#include "marks/tooltable.h"

namespace shotengine {
namespace {

// Room around the panels for their shadow, which falls downwards: little above them.
constexpr int kShadow = 10;
// The widest ring in paintEvent rises 10 / 3 - 1, about 2.3 pixels, above its panel, so 3 holds
// it. A larger kShadow needs this value worked out again.
constexpr int kShadowTop = 3;
constexpr int kButton = 32;
constexpr int kIcon = 20;
const QColor kPanel = look::withAlpha(look::kPanel, 245);
const char kIconDir[] = ":/images/business/capture/";

// One command button. The order of the entries in kCommands is the order of the buttons from left
// to right, after the tools.
struct CommandEntry {
  EditorToolbar::Command command;
  const char* icon;  // a file of the icon folder, or the SVG itself
  const char* tip;   // null: no row of the table names it
  // Puts a thin line, with 3 extra pixels on each side, in front of the button to start a new
  // group.
  bool separatorBefore;
};

// The engine's own icon for the long capture, drawn as the folder's icons are: a page whose
// sides run on (dashed) past the screen, and a double chevron down through it.
const char kLongCaptureIcon[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24">)"
    R"(<path d="M5.5 8V3.5h13V8M5.5 16v4.5h13V16M5.5 11v2M18.5 11v2M9 7.5l3 3 3-3M9 12l3 3 3-3" )"
    R"(fill="none" )"
    R"(stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)"
    R"(</svg>)";

// The engine's own icon for redaction, drawn as the folder's icons are: two lines of text, a
// word of each hidden under a solid bar.
const char kRedactIcon[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24">)"
    R"(<path d="M3.5 8h4M16.5 16h4" )"
    R"(fill="none" )"
    R"(stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)"
    R"(<rect x="10" y="5.5" width="10.5" height="5" rx="1" fill="#FFFFFF"/>)"
    R"(<rect x="3.5" y="13.5" width="10.5" height="5" rx="1" fill="#FFFFFF"/>)"
    R"(</svg>)";

// The mosaic's two forms, drawn as the folder's icons are: a stroke of blocks, and a rectangle
// of blocks.
const char kMosaicStrokeIcon[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24">)"
    R"(<path d="M3.5 17.5h4v-4h4v-4h4v-4h4M7.5 17.5v3h4v-3h4v-4h4v-4h1" )"
    R"(fill="none" )"
    R"(stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)"
    R"(</svg>)";
const char kMosaicAreaIcon[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24">)"
    R"(<path d="M4 5h16v14H4zM4 12h16M9.5 5v14M14.5 5v14" )"
    R"(fill="none" )"
    R"(stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)"
    R"(</svg>)";

// setUndoRedo, setCommandEnabled, hideCommands and commandCentre look buttons up by command and
// use the result unchecked, so a command passed to them needs its entry here.
const CommandEntry kCommands[] = {
    {EditorToolbar::Undo, "undo.svg", "TRANS_SCREENSHOT_UNDO", true},
    {EditorToolbar::Redo, "redo.svg", "TRANS_SCREENSHOT_REDO", false},
    {EditorToolbar::Pin, "pin.svg", "TRANS_SCREENSHOT_PIN", true},
    {EditorToolbar::ToText, "to_text.svg", nullptr, false},
    {EditorToolbar::Redact, kRedactIcon, "ENGINE_REDACT", false},
    {EditorToolbar::LongCapture, kLongCaptureIcon, "ENGINE_LONG_CAPTURE", false},
    {EditorToolbar::Save, "download.svg", "TRANS_SCREENSHOT_SAVE", false},
    {EditorToolbar::Cancel, "close.svg", "TRANS_SCREENSHOT_CANCEL", true},
    {EditorToolbar::Done, "check.svg", "TRANS_SCREENSHOT_DONE", false},
};

// The SVG of an icon: an entry's own, or the folder's file.
QByteArray iconSvg(const char* icon) {
  // The first four characters tell markup from a file name, so an icon written in the code must
  // start with "<svg" at once, without a leading space or an XML header.
  if (qstrncmp(icon, "<svg", 4) == 0) {
    return QByteArray(icon);
  }
  // A file that cannot be opened gives an empty array; the button is still made and still works,
  // only without its picture data.
  QFile file(QLatin1String(kIconDir) + QLatin1String(icon));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A flat square button: a light wash when hovered, the accent colour when checked.
class PanelButton : public QAbstractButton {
 public:
  explicit PanelButton(QWidget* parent) : QAbstractButton(parent) {
    // A click must not take the keyboard focus, so that keys keep going to the widget that had it.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kButton, kButton);
    // Without a cursor of its own the button would show the one inherited from its parent.
    setCursor(Qt::ArrowCursor);
    // Makes Qt repaint the button when the pointer enters or leaves; the wash below depends on
    // underMouse() and would otherwise appear or go late.
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two pixels are left free on each side: a 32 x 32 button has a face of 28 x 28.
    const QRectF face = QRectF(rect()).adjusted(2, 2, -2, -2);
    // Checked wins over hovered, so the active button keeps the accent colour under the pointer.
    if (isChecked()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(look::kAccent);
      painter.drawRoundedRect(face, look::kFaceRadius, look::kFaceRadius);
    } else if (underMouse() && isEnabled()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(255, 255, 255, 36));
      painter.drawRoundedRect(face, look::kFaceRadius, look::kFaceRadius);
    }
    // Set after the background is drawn, so a disabled button fades only what paintFace draws.
    if (!isEnabled()) {
      painter.setOpacity(0.35);
    }
    paintFace(painter, face);
  }
  // Draws the button's content over the background. The pen and brush arrive as the background
  // left them, so an override that draws shapes sets both itself.
  virtual void paintFace(QPainter& painter, const QRectF& face) = 0;
};

// A button showing an SVG icon, rendered at the first paint rather than at construction, because
// the pixel ratio of the screen matters.
class IconButton : public PanelButton {
 public:
  IconButton(QByteArray svg, QWidget* parent) : PanelButton(parent), svg_(std::move(svg)) {}

 protected:
  void paintFace(QPainter& painter, const QRectF& face) override {
    const qreal ratio = devicePixelRatioF();
    // The picture is kept between paints and rendered again when the ratio changes, as when the
    // window moves to a screen with another scale; a stale one would look blurred.
    if (pixmap_.isNull() || pixmap_.devicePixelRatio() != ratio) {
      pixmap_ = svgIcon(svg_, QSize(kIcon, kIcon), ratio);
    }
    // Centres the icon: on a 32 pixel button the face's centre is (16, 16), so a 20 pixel icon
    // starts at (6, 6).
    const QPointF at = face.center() - QPointF(kIcon, kIcon) / 2;
    painter.drawPixmap(at, pixmap_);
  }

 private:
  QByteArray svg_;
  QPixmap pixmap_;
};

// A colour chip, used for the fixed palette and the recent colours alike. It is narrower than the
// base button, whose constructor has already set 32 x 32; the later setFixedSize wins.
class SwatchButton : public PanelButton {
 public:
  SwatchButton(const QColor& colour, QWidget* parent) : PanelButton(parent), colour_(colour) {
    setFixedSize(24, kButton);
  }

 protected:
  void paintFace(QPainter& painter, const QRectF& face) override {
    // The chosen chip gets a solid outline of 2 pixels. The others keep a faint one, so that a
    // black chip still stands out from a dark panel.
    painter.setPen(QPen(QColor(255, 255, 255, isChecked() ? 255 : 70), isChecked() ? 2 : 1));
    painter.setBrush(colour_);
    const QRectF chip(face.center() - QPointF(8, 8), QSizeF(16, 16));
    painter.drawRoundedRect(chip, look::kChipRadius, look::kChipRadius);
  }

 private:
  QColor colour_;
};

// "More colours": a chip of the colour wheel.
class MoreColoursButton : public PanelButton {
 public:
  explicit MoreColoursButton(QWidget* parent) : PanelButton(parent) { setFixedSize(24, kButton); }

 protected:
  void paintFace(QPainter& painter, const QRectF& face) override {
    const QRectF chip(face.center() - QPointF(8, 8), QSizeF(16, 16));
    QConicalGradient wheel(chip.center(), 90);
    // Seven stops for six hues: the modulo brings the last one, 360, back to 0, so the wheel ends
    // in the red it began with and shows no seam. fromHsv also accepts no hue above 359.
    for (int i = 0; i <= 6; ++i) {
      wheel.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 220, 250));
    }
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.setBrush(wheel);
    painter.drawEllipse(chip);
  }
};

// A size preset, shown as a white dot. The radius only illustrates small, middle or large; the
// real size comes from the tool's row when the dot is clicked.
class DotButton : public PanelButton {
 public:
  DotButton(qreal radius, QWidget* parent) : PanelButton(parent), radius_(radius) {
    setFixedSize(26, kButton);
  }

 protected:
  void paintFace(QPainter& painter, const QRectF& face) override {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(face.center(), radius_, radius_);
  }

 private:
  qreal radius_;
};

QWidget* separator(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedSize(1, 18);
  line->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 50);"));
  return line;
}

// The layout installs itself on the row, which owns it from then on. setRecentColours relies on it
// being a QHBoxLayout.
QHBoxLayout* rowLayout(QWidget* row) {
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(2);
  return layout;
}

}  // namespace

// The fixed swatches, in display order. buildSecondRow creates one swatch for each colour and
// showTool later matches them by index, so every call has to return the same list.
QList<QColor> EditorToolbar::palette() {
  return {QColor(0xf5, 0x22, 0x2d), QColor(0xfa, 0x8c, 0x16), QColor(0xfa, 0xdb, 0x14),
          QColor(0x52, 0xc4, 0x1a), QColor(0x16, 0x77, 0xff), QColor(0x72, 0x2e, 0xd1),
          QColor(0x00, 0x00, 0x00), QColor(0xff, 0xff, 0xff)};
}

// Both rows must exist before retranslate(), which sets tooltips on buttons of each. The second
// row starts hidden because no tool has been shown yet.
EditorToolbar::EditorToolbar(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  firstRow_ = buildFirstRow();
  secondRow_ = buildSecondRow();
  secondRow_->hide();
  retranslate();
  connect(compkit::TranslationManager::GetInstance(), &compkit::TranslationManager::LanguageChanged,
          this, &EditorToolbar::retranslate);
}

QWidget* EditorToolbar::buildFirstRow() {
  auto* row = new QWidget(this);
  QHBoxLayout* layout = rowLayout(row);
  for (const ToolRow& entry : toolRows()) {
    auto* button = new IconButton(iconSvg(entry.icon), row);
    // A checkable button toggles itself before clicked goes out, whatever the editor then decides.
    // Its mark is right again only after showTool, so a refused choice needs that call too.
    button->setCheckable(true);
    const ToolKind tool = entry.kind;
    connect(button, &QAbstractButton::clicked, this, [this, tool] { emit toolClicked(tool); });
    toolButtons_.insert(int(tool), button);
    layout->addWidget(button);
  }
  for (const CommandEntry& entry : kCommands) {
    if (entry.separatorBefore) {
      layout->addSpacing(3);
      layout->addWidget(separator(row));
      layout->addSpacing(3);
    }
    auto* button = new IconButton(iconSvg(entry.icon), row);
    const Command command = entry.command;
    connect(button, &QAbstractButton::clicked, this,
            [this, command] { emit commandClicked(command); });
    commandButtons_.insert(command, button);
    layout->addWidget(button);
  }
  return row;
}

// Creates the options of every tool at once; showTool then shows those that suit the styled tool.
// Hidden ones take no room in the layout, so the row's width varies with the tool.
QWidget* EditorToolbar::buildSecondRow() {
  auto* row = new QWidget(this);
  QHBoxLayout* layout = rowLayout(row);
  // One dot for each of the three entries in ToolRow::sizes, paired by index.
  const qreal radii[] = {2, 3.5, 5};
  for (int i = 0; i < 3; ++i) {
    auto* dot = new DotButton(radii[i], row);
    dot->setCheckable(true);
    connect(dot, &QAbstractButton::clicked, this, [this, i] {
      // The tool is read at the time of the click, so the same three dots serve every tool with
      // its own sizes.
      if (tool_) {
        emit sizeChosen(toolRow(*tool_).sizes.at(size_t(i)));
      }
    });
    presets_ << dot;
    layout->addWidget(dot);
  }
  sizeText_ = new QLabel(row);
  sizeText_->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 200); padding: 0 6px;"));
  QFont font = sizeText_->font();
  font.setPixelSize(look::kTextPixels);
  sizeText_->setFont(font);
  layout->addWidget(sizeText_);
  // Makes a checkable icon button for a style. `chosen` receives the state after the click has
  // toggled it.
  const auto styleButton = [&](const char* icon, const std::function<void(bool)>& chosen) {
    auto* button = new IconButton(iconSvg(icon), row);
    button->setCheckable(true);
    connect(button, &QAbstractButton::clicked, this, chosen);
    layout->addWidget(button);
    return button;
  };
  // Fill is a real on/off switch, so the new state is passed on. The buttons below form pairs:
  // each sends a fixed value and ignores its state, and showTool checks exactly one of the two
  // from the style.
  fill_ = styleButton("fill.svg", [this](bool checked) { emit filledChosen(checked); });
  outlinedHead_ = styleButton("arrow_shot_stroke.svg", [this](bool) { emit headChosen(true); });
  solidHead_ = styleButton("arrow_shot_solid.svg", [this](bool) { emit headChosen(false); });
  mosaicStroke_ = styleButton(kMosaicStrokeIcon, [this](bool) { emit areaChosen(false); });
  mosaicArea_ = styleButton(kMosaicAreaIcon, [this](bool) { emit areaChosen(true); });
  layout->addWidget(separator(row));
  layout->addSpacing(3);
  for (const QColor& colour : palette()) {
    swatches_ << newSwatch(colour, row);
    layout->addWidget(swatches_.last());
  }
  more_ = new MoreColoursButton(row);
  connect(more_, &QAbstractButton::clicked, this, &EditorToolbar::moreColoursClicked);
  layout->addWidget(more_);
  return row;
}

// Creates a swatch owned by `row` but does not place it: the palette appends it to the layout,
// while the recent colours are inserted further along.
QAbstractButton* EditorToolbar::newSwatch(const QColor& colour, QWidget* row) {
  auto* swatch = new SwatchButton(colour, row);
  swatch->setCheckable(true);
  // A chip shows no text: its name is its colour.
  swatch->setAccessibleName(colour.name());
  // The colour is captured by value, since the reference may point into a list that is gone by the
  // time of the click.
  connect(swatch, &QAbstractButton::clicked, this, [this, colour] { emit colourChosen(colour); });
  return swatch;
}

// Replaces the recent swatches, which sit between the palette and the "more colours" button. An
// unchanged list returns early and keeps the existing widgets.
void EditorToolbar::setRecentColours(const QList<QColor>& colours) {
  if (colours == recentColours_) {
    return;
  }
  qDeleteAll(recent_);
  recent_.clear();
  recentColours_ = colours;
  auto* layout = static_cast<QHBoxLayout*>(secondRow_->layout());
  for (const QColor& colour : colours) {
    recent_ << newSwatch(colour, secondRow_);
    // Marked here from the last style shown, so that the new swatches are right without waiting
    // for the next showTool.
    recent_.last()->setChecked(colour == style_.color);
    // The index is looked up anew each time: every insertion pushes `more_` one place on, so the
    // next colour lands after the previous one and the order of the list is kept.
    layout->insertWidget(layout->indexOf(more_), recent_.last());
  }
}

// `tool` is the tool in hand and decides which button of the first row is checked; `styled` is the
// one whose options the second row offers. They can differ, as when a finished mark is chosen with
// no tool in hand. Without `styled` the second row is hidden and its buttons keep their old state
// until the next call that has one.
void EditorToolbar::showTool(std::optional<ToolKind> tool,
                             std::optional<ToolKind> styled,
                             const ToolStyle& style) {
  // Holds the styled tool, not the one in hand: the size dots, the size text and panels() all
  // refer to it.
  tool_ = styled;
  style_ = style;
  for (auto it = toolButtons_.cbegin(); it != toolButtons_.cend(); ++it) {
    it.value()->setChecked(tool && int(*tool) == it.key());
  }
  secondRow_->setVisible(styled.has_value());
  if (styled) {
    const QList<QColor> colours = palette();
    for (int i = 0; i < swatches_.size(); ++i) {
      // Only an exact match is checked, so a colour from outside the palette leaves all of these
      // unchecked. A colour that is also a recent one is marked in both places.
      swatches_.at(i)->setChecked(colours.at(i) == style.color);
    }
    for (int i = 0; i < recent_.size(); ++i) {
      recent_.at(i)->setChecked(recentColours_.at(i) == style.color);
    }
    const bool shape = *styled == ToolKind::Rectangle || *styled == ToolKind::Oval;
    const bool arrow = *styled == ToolKind::Arrow;
    // The mosaic's form is the tool's: a chosen mosaic keeps the form it was drawn in.
    const bool mosaic = *styled == ToolKind::Mosaic && tool == styled;
    fill_->setVisible(shape);
    fill_->setChecked(style.filled);
    outlinedHead_->setVisible(arrow);
    outlinedHead_->setChecked(style.outlinedHead);
    solidHead_->setVisible(arrow);
    solidHead_->setChecked(!style.outlinedHead);
    mosaicStroke_->setVisible(mosaic);
    mosaicStroke_->setChecked(!style.area);
    mosaicArea_->setVisible(mosaic);
    mosaicArea_->setChecked(style.area);
    const std::array<int, 3>& presets = toolRow(*styled).sizes;
    for (int i = 0; i < presets_.size(); ++i) {
      // A size between the presets leaves all three dots unchecked; the size text still tells it.
      presets_.at(i)->setChecked(presets.at(size_t(i)) == style.size);
    }
    updateSizeText();
  }
  // The panels are painted by the toolbar, so it has to repaint when the second row comes or goes.
  update();
}

void EditorToolbar::setUndoRedo(bool canUndo, bool canRedo) {
  commandButtons_.value(Undo)->setEnabled(canUndo);
  commandButtons_.value(Redo)->setEnabled(canRedo);
}

void EditorToolbar::setCommandEnabled(Command command, bool enabled) {
  commandButtons_.value(command)->setEnabled(enabled);
}

// A hidden button gives up its room in the layout, so panels() reports a narrower first row
// afterwards.
void EditorToolbar::hideCommands(const QList<Command>& commands) {
  for (Command command : commands) {
    commandButtons_.value(command)->hide();
  }
}

// In the toolbar's own coordinates. The answer follows the current layout, so it is meaningful
// once place() has given the rows their geometry.
QPoint EditorToolbar::commandCentre(Command command) const {
  const QAbstractButton* button = commandButtons_.value(command);
  return button->mapTo(this, button->rect().center());
}

// Measures by size hints, not by current geometry, so the answer is right before the toolbar has
// been placed. Without a styled tool the second size is QSize(), which counts as empty and makes
// placement::toolbar lay out a single row.
placement::ToolbarPanels EditorToolbar::panels() const {
  return {firstRow_->sizeHint(), tool_ ? secondRow_->sizeHint() : QSize(),
          QMargins(kShadow, kShadowTop, kShadow, kShadow)};
}

// Takes rectangles in the parent's coordinates. The toolbar covers both rows and their shadow, and
// the rows are shifted into its own coordinates: a single row at (100, 200) puts the toolbar at
// (90, 197) and the row at (10, 3) inside it.
void EditorToolbar::place(const placement::ToolbarPlace& place) {
  const QRect bounds = place.bounds(panels().shadow);
  setGeometry(bounds);
  firstRow_->setGeometry(place.first.translated(-bounds.topLeft()));
  secondRow_->setGeometry(place.second.translated(-bounds.topLeft()));
}

void EditorToolbar::retranslate() {
  for (const ToolRow& entry : toolRows()) {
    toolButtons_.value(int(entry.kind))->setToolTip(editorText(entry.tip));
  }
  for (const CommandEntry& entry : kCommands) {
    // An entry without a text key keeps its button without a tooltip from here.
    if (entry.tip) {
      commandButtons_.value(entry.command)->setToolTip(editorText(entry.tip));
    }
  }
  fill_->setToolTip(editorText("ENGINE_STYLE_FILL"));
  more_->setToolTip(editorText("ENGINE_COLOUR_MORE"));
  outlinedHead_->setToolTip(editorText("ENGINE_HEAD_OUTLINED"));
  solidHead_->setToolTip(editorText("ENGINE_HEAD_SOLID"));
  mosaicStroke_->setToolTip(editorText("ENGINE_MOSAIC_STROKE"));
  mosaicArea_->setToolTip(editorText("ENGINE_MOSAIC_AREA"));
  updateSizeText();
  // The size text may have become longer or shorter, and the second row with it, so the listener
  // has to measure and place the toolbar again.
  emit panelsResized();
}

void EditorToolbar::updateSizeText() {
  // Without a styled tool the row is hidden; showTool refreshes the text when one comes.
  if (!tool_) {
    return;
  }
  // The text tool's string is a bare label, so the number and unit are added here: "Size" and 24
  // give "Size  24px". The other string has its own marker for the number.
  if (*tool_ == ToolKind::Text) {
    sizeText_->setText(
        QStringLiteral("%1  %2px").arg(editorText("TRANS_SCREENSHOT_TEXT_SIZE")).arg(style_.size));
  } else {
    sizeText_->setText(editorText("TRANS_SCREENSHOT_TOOL_SIZE").arg(style_.size));
  }
}

// Runs before the child rows paint, so the buttons come out on top of these panels.
void EditorToolbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const QWidget* row : {firstRow_, secondRow_}) {
    if (!row->isVisible()) {
      continue;
    }
    const QRectF panel = row->geometry();
    // A soft shadow: rounded rings growing outwards, each fainter.
    for (int i = kShadow; i > 0; --i) {
      // Each ring is a full rounded rectangle, not a hollow one. They overlap, so the shade builds
      // up towards the panel.
      QPainterPath ring;
      ring.addRoundedRect(panel.adjusted(-i, -i / 3.0 + 1, i, i + 2), look::kPanelRadius + i,
                          look::kPanelRadius + i);
      // The alpha goes from 6 for the outermost ring (i = 10) to 24 for the innermost (i = 1).
      painter.fillPath(ring, QColor(0, 0, 0, 6 + 2 * (kShadow - i)));
    }
    // Drawn last, to cover the part of the stacked rings that lies under the panel.
    QPainterPath face;
    face.addRoundedRect(panel, look::kPanelRadius, look::kPanelRadius);
    painter.fillPath(face, kPanel);
  }
}

}  // namespace shotengine
