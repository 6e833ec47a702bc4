#ifndef SHOTENGINE_EDITORTOOLBAR_H
#define SHOTENGINE_EDITORTOOLBAR_H

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

#include "editor/editorplacement.h"
#include "marks/mark.h"

class QAbstractButton;
class QLabel;

namespace shotengine {

// The editor's toolbar: a first row with the tools and the commands, and, while a tool is
// active, a second row with its size presets, the size and the colours. Its buttons never take
// the keyboard focus, so keys stay with the editor.
class EditorToolbar : public QWidget {
  Q_OBJECT

 public:
  enum Command { Undo, Redo, Pin, ToText, Redact, LongCapture, Save, Cancel, Done };
  Q_ENUM(Command)

  explicit EditorToolbar(QWidget* parent);

  // Shows `tool` as chosen (none: no tool), and the second row of `styled` (the tool, or the kind
  // of a chosen mark; none: no row) with `style`.
  void showTool(std::optional<ToolKind> tool,
                std::optional<ToolKind> styled,
                const ToolStyle& style);
  void setUndoRedo(bool canUndo, bool canRedo);
  // Hides the buttons of commands that do not apply; the others close up.
  void hideCommands(const QList<Command>& commands);
  void setCommandEnabled(Command command, bool enabled);
  // The centre of a command's button, in this widget's coordinates.
  QPoint commandCentre(Command command) const;
  // The sizes of the panels now shown, and their shadow.
  placement::ToolbarPanels panels() const;
  // Puts the panels there (the parent's coordinates); the widget covers them and their shadow.
  void place(const placement::ToolbarPlace& place);
  // The colours of the second row, in order.
  static QList<QColor> palette();
  // The colours chosen last, shown after the palette's, before "more colours"; the panels'
  // sizes change with them.
  void setRecentColours(const QList<QColor>& colours);

 signals:
  void toolClicked(shotengine::ToolKind tool);
  void commandClicked(shotengine::EditorToolbar::Command command);
  void colourChosen(const QColor& colour);
  // "More colours": the colour chooser is asked for.
  void moreColoursClicked();
  void sizeChosen(int size);
  // The shape styles of the second row: filled rectangles and ovals, the arrow's head, the
  // mosaic's form.
  void filledChosen(bool filled);
  void headChosen(bool outlined);
  // The mosaic's form: a dragged rectangle, or a stroke.
  void areaChosen(bool area);
  // The texts changed with the language and the panels' sizes with them: place them again.
  void panelsResized();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildFirstRow();
  QWidget* buildSecondRow();
  void retranslate();
  void updateSizeText();
  QAbstractButton* newSwatch(const QColor& colour, QWidget* row);

  QWidget* firstRow_ = nullptr;
  QWidget* secondRow_ = nullptr;
  QHash<int, QAbstractButton*> toolButtons_;
  QHash<int, QAbstractButton*> commandButtons_;
  QList<QAbstractButton*> swatches_;
  QList<QAbstractButton*> recent_;
  QList<QColor> recentColours_;
  QAbstractButton* more_ = nullptr;
  QList<QAbstractButton*> presets_;
  QAbstractButton* fill_ = nullptr;
  QAbstractButton* outlinedHead_ = nullptr;
  QAbstractButton* solidHead_ = nullptr;
  QAbstractButton* mosaicStroke_ = nullptr;
  QAbstractButton* mosaicArea_ = nullptr;
  QLabel* sizeText_ = nullptr;
  // The kind the second row styles.
  std::optional<ToolKind> tool_;
  ToolStyle style_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORTOOLBAR_H
