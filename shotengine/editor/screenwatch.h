#ifndef SHOTENGINE_SCREENWATCH_H
#define SHOTENGINE_SCREENWATCH_H

#include <functional>

class QObject;

namespace shotengine {

// Calls `changed` whenever a screen is added or removed, or one of the screens there are now
// reports a change of its geometry, of the virtual desktop's or of its resolution, for as long as
// `context` lives. Qt may update a screen's geometry while it handles a change of its resolution
// and then not report the geometry as changed: `changed` compares the screens itself.
void watchScreens(QObject* context, const std::function<void()>& changed);

}  // namespace shotengine

#endif  // SHOTENGINE_SCREENWATCH_H
