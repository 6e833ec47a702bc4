#ifndef SHOTENGINE_EDITORFEATURES_H
#define SHOTENGINE_EDITORFEATURES_H

#include <QList>

#include <vector>

#include "editor/editortoolbar.h"

namespace shotengine {

class EditorFeature;
struct DoneResult;

// The features an editor was given, found by the commands they carry out.
class EditorFeatures {
 public:
  // The toolbar's commands that features carry out, in the toolbar's order.
  static const QList<EditorToolbar::Command>& featureCommands();
  // What the usage reports say when the feature of `command` runs; null when it says it itself
  // (the long capture, only once the windows stepped aside) or `command` is no feature's.
  static const char* track(EditorToolbar::Command command);

  void add(EditorFeature* feature);
  // The feature that carries out `command`; null when none does.
  EditorFeature* of(EditorToolbar::Command command) const;
  // The features' commands that none of these carries out.
  QList<EditorToolbar::Command> missing() const;
  // Whether one of them shows a panel over the editor, and closing them.
  bool panelOpen() const;
  void closePanels() const;
  // What each of them adds to a Done.
  void addTo(DoneResult& done) const;

 private:
  std::vector<EditorFeature*> features_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORFEATURES_H
