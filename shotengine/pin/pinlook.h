#ifndef SHOTENGINE_PINLOOK_H
#define SHOTENGINE_PINLOOK_H

// What the pinned windows' decorations can be where they run.
namespace shotengine::pinlook {

// True where top-level windows can have translucent pixels: platforms that always composite.
// Elsewhere (X11, which may run without a compositing manager) decorations stay opaque and take
// their shape from a window mask.
bool translucentWindows();

}  // namespace shotengine::pinlook

#endif  // SHOTENGINE_PINLOOK_H
