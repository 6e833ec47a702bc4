#ifndef SHOTENGINE_WHEELSTEP_H
#define SHOTENGINE_WHEELSTEP_H

#include <memory>

namespace shotengine::native {

// Moves the pointer to (x, y), device pixels on the virtual desktop, and turns the wheel one step
// down there, as the user's own wheel would: the window under the pointer scrolls. XTest on
// X11, SendInput on Windows. False when it could not be sent.
bool wheelStepDown(int x, int y);

// Counts the wheel steps turned while it lives, whichever window has the pointer: XInput 2's raw
// events on X11, a low-level mouse hook on Windows. One at a time.
class WheelWatch {
 public:
  WheelWatch();
  ~WheelWatch();
  WheelWatch(const WheelWatch&) = delete;
  WheelWatch& operator=(const WheelWatch&) = delete;

  // False when the platform gave no way to watch: the steps are not known.
  bool watches() const;
  // The steps turned since the last call (down positive).
  int takeSteps();

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace shotengine::native

#endif  // SHOTENGINE_WHEELSTEP_H
