#include "core/screenscale.h"

namespace shotengine::screenscale {

// X11 programs get their ratios from Qt's own scaling, per screen; nothing to add.
void applyToScreens() {}

}  // namespace shotengine::screenscale
