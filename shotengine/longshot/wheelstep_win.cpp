#include <windows.h>

#include "longshot/wheelstep.h"

namespace shotengine::native {

bool wheelStepDown(int x, int y) {
  if (!SetCursorPos(x, y)) {
    return false;
  }
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  input.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
  return SendInput(1, &input, sizeof(input)) == 1;
}

// A low-level mouse hook on the thread that made it (its message loop calls the hook): every
// wheel turn of any window, in units of WHEEL_DELTA a step, summed until they make whole steps.
class WheelWatch::Impl {
 public:
  Impl() : hook_(SetWindowsHookExW(WH_MOUSE_LL, &Impl::hooked, GetModuleHandleW(nullptr), 0)) {
    if (hook_) {
      watching_ = this;
    }
  }
  ~Impl() {
    if (hook_) {
      UnhookWindowsHookEx(hook_);
      watching_ = nullptr;
    }
  }

  bool watches() const { return hook_ != nullptr; }
  int takeSteps() {
    // Down is a negative delta.
    const int steps = -units_ / WHEEL_DELTA;
    units_ += steps * WHEEL_DELTA;
    return steps;
  }

 private:
  static LRESULT CALLBACK hooked(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION && message == WM_MOUSEWHEEL && watching_) {
      const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
      watching_->units_ += static_cast<short>(HIWORD(info->mouseData));
    }
    return CallNextHookEx(nullptr, code, message, data);
  }

  static inline Impl* watching_ = nullptr;
  HHOOK hook_;
  int units_ = 0;
};

WheelWatch::WheelWatch() : impl_(std::make_unique<Impl>()) {}

WheelWatch::~WheelWatch() = default;

bool WheelWatch::watches() const {
  return impl_->watches();
}

int WheelWatch::takeSteps() {
  return impl_->takeSteps();
}

}  // namespace shotengine::native
