#ifndef SHOTENGINE_TEST_WINDOWMANAGER_H
#define SHOTENGINE_TEST_WINDOWMANAGER_H

#include <memory>

#include "xorgdummy.h"

namespace shotest {

// A reparenting window manager (Openbox) on this process's X display, for as long as the object
// lives: top-level windows get a frame of its own and are placed, moved and stacked by it, as on
// a user's desktop. Override-redirect windows (the editor's, a test's pattern) stay unmanaged.
class WindowManager {
 public:
  WindowManager();
  ~WindowManager();

  // Starts it and waits until it has taken the screen (it names its check window on the root).
  // False, with a warning saying why, when it does not.
  bool start();

 private:
  std::unique_ptr<DependentProcess> process_;
};

}  // namespace shotest

#endif  // SHOTENGINE_TEST_WINDOWMANAGER_H
