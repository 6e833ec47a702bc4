#ifndef SHOTENGINE_EDITORFEATURE_H
#define SHOTENGINE_EDITORFEATURE_H

#include "editor/editortoolbar.h"

namespace shotengine {

struct DoneResult;

// A feature the editor offers without linking it (pinning, the text reader, redaction, the long
// capture): it carries out one of the toolbar's commands, which its icon and its row of the key
// table run; its panel beside the selection (or a reading under way) takes Esc first through the
// key table's row for open panels; it adds what it knows to a Done of the selection. The feature
// outlives the editor's use of it.
class EditorFeature {
 public:
  // The command the feature carries out; the editor hides the icon of a command no feature takes.
  virtual EditorToolbar::Command command() const = 0;
  // Carries the command out. The editor has a selection, offers the command where it is, and
  // has kept the text being typed as a mark.
  virtual void carryOut() = 0;
  // Whether the feature's panel shows over the editor, and closing it (Esc).
  virtual bool panelOpen() const { return false; }
  virtual void closePanel() {}
  // Adds what the feature contributes to a Done of the selection.
  virtual void addTo(DoneResult& /*done*/) const {}

 protected:
  ~EditorFeature() = default;
};

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORFEATURE_H
