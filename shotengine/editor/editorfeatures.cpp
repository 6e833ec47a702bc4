/*
 * Keeps plain pointers to features in the order they were added and asks the features themselves
 * at each call, caching no answers. Nothing here deletes a feature, so each must outlive the use
 * of this object.
 */
#include "editor/editorfeatures.h"

#include <algorithm>

#include "editor/editorfeature.h"

namespace shotengine {

const QList<EditorToolbar::Command>& EditorFeatures::featureCommands() {
  static const QList<EditorToolbar::Command> commands = {
      EditorToolbar::Pin, EditorToolbar::ToText, EditorToolbar::Redact, EditorToolbar::LongCapture};
  return commands;
}

const char* EditorFeatures::track(EditorToolbar::Command command) {
  switch (command) {
    case EditorToolbar::Pin:
      return "screenshot_pin";
    case EditorToolbar::ToText:
      return "screenshot_to_text";
    case EditorToolbar::Redact:
      return "screenshot_redact";
    // LongCapture ends here too although featureCommands() lists it, so callers must expect null.
    default:
      return nullptr;
  }
}

void EditorFeatures::add(EditorFeature* feature) {
  features_.push_back(feature);
}

// With two features for one command, the one added first wins; the other still takes part in the
// panel and Done calls.
EditorFeature* EditorFeatures::of(EditorToolbar::Command command) const {
  const auto found = std::find_if(features_.begin(), features_.end(), [command](auto* feature) {
    return feature->command() == command;
  });
  return found == features_.end() ? nullptr : *found;
}

QList<EditorToolbar::Command> EditorFeatures::missing() const {
  QList<EditorToolbar::Command> commands;
  for (const EditorToolbar::Command command : featureCommands()) {
    if (!of(command)) {
      commands << command;
    }
  }
  return commands;
}

bool EditorFeatures::panelOpen() const {
  return std::any_of(features_.begin(), features_.end(),
                     [](const EditorFeature* feature) { return feature->panelOpen(); });
}

// Reaches features whose panel is not open as well, so closePanel() must tolerate that.
void EditorFeatures::closePanels() const {
  for (EditorFeature* feature : features_) {
    feature->closePanel();
  }
}

void EditorFeatures::addTo(DoneResult& done) const {
  for (const EditorFeature* feature : features_) {
    feature->addTo(done);
  }
}

}  // namespace shotengine
