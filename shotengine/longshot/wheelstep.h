#ifndef SHOTENGINE_WHEELSTEP_H
#define SHOTENGINE_WHEELSTEP_H

namespace shotengine::native {

// Moves the pointer to (x, y), device pixels on the virtual desktop, and turns the wheel one step
// down there, as the user's own wheel would: the window under the pointer scrolls. XTest on
// X11, SendInput on Windows. False when it could not be sent.
bool wheelStepDown(int x, int y);

}  // namespace shotengine::native

#endif  // SHOTENGINE_WHEELSTEP_H
