// The Windows window list against a real Win32 window manager (wine64 in scripts/check-windows):
// top-level windows made here at known places, some overlapping, must be listed bottom first
// with their bounds, and hidden, minimised, tool and excluded windows must not. Popup windows
// have no frame, so their bounds are exactly what they were created with. Prints a line per
// check and "N passed, N failed"; exits non-zero on a failure.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "windowpick/nativewindows.h"

namespace {

using shotengine::native::NativeWindow;

struct Made {
  const char* name;
  int x;
  int y;
  int width;
  int height;
  DWORD exStyle;
  int show;  // the ShowWindow command; SW_HIDE leaves it never shown
  bool excluded;
  bool listed;
};

// Made in this order, each above the one before.
const Made kWindows[] = {
    {"bottom", 40, 30, 400, 300, 0, SW_SHOWNOACTIVATE, false, true},
    {"over the bottom one", 200, 150, 350, 250, 0, SW_SHOWNOACTIVATE, false, true},
    {"over both", 300, 200, 120, 90, 0, SW_SHOWNOACTIVATE, false, true},
    {"off the left edge", -60, 400, 200, 100, 0, SW_SHOWNOACTIVATE, false, true},
    {"never shown", 500, 40, 100, 100, 0, SW_HIDE, false, false},
    {"minimised", 620, 40, 100, 100, 0, SW_SHOWMINNOACTIVE, false, false},
    {"tool window", 740, 40, 100, 100, WS_EX_TOOLWINDOW, SW_SHOWNOACTIVATE, false, false},
    {"excluded", 860, 40, 100, 100, 0, SW_SHOWNOACTIVATE, true, false},
};
constexpr int kCount = sizeof kWindows / sizeof kWindows[0];

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what, const std::string& detail = {}) {
  if (ok) {
    ++passed;
    std::printf("ok   %s\n", what.c_str());
  } else {
    ++failed;
    std::printf("FAIL %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
  }
}

std::string text(const NativeWindow& w) {
  return std::to_string(w.x) + "," + std::to_string(w.y) + " " + std::to_string(w.width) + "x" +
         std::to_string(w.height);
}

std::uintptr_t idOf(HWND window) {
  return reinterpret_cast<std::uintptr_t>(window);
}

// Our windows among those listed, by their index in kWindows, in the listed order.
std::vector<int> ours(const std::vector<NativeWindow>& listed, const std::vector<HWND>& made) {
  std::vector<int> order;
  for (const NativeWindow& window : listed) {
    for (int i = 0; i < kCount; ++i) {
      if (window.id == idOf(made[i])) {
        order.push_back(i);
      }
    }
  }
  return order;
}

std::string names(const std::vector<int>& order) {
  std::string all;
  for (int i : order) {
    all += std::string(all.empty() ? "" : ", ") + kWindows[i].name;
  }
  return all;
}

std::vector<NativeWindow> listNow(const std::vector<HWND>& made) {
  std::vector<std::uintptr_t> excluded;
  for (int i = 0; i < kCount; ++i) {
    if (kWindows[i].excluded) {
      excluded.push_back(idOf(made[i]));
    }
  }
  return shotengine::native::visibleTopLevelWindows(excluded);
}

void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&message);
  }
}

void raise(HWND window) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  pumpMessages();
}

void checkListed(const std::vector<NativeWindow>& listed, const std::vector<HWND>& made) {
  for (int i = 0; i < kCount; ++i) {
    const Made& want = kWindows[i];
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [&](const NativeWindow& w) { return w.id == idOf(made[i]); });
    if (!want.listed) {
      check(found == listed.end(), std::string("left out: ") + want.name);
      continue;
    }
    const NativeWindow expected{idOf(made[i]), want.x, want.y, want.width, want.height};
    check(found != listed.end() && text(*found) == text(expected),
          std::string("listed with its bounds: ") + want.name,
          found == listed.end() ? "not listed" : text(*found) + " instead of " + text(expected));
  }
}

void checkOrder(const std::vector<HWND>& made, const std::vector<int>& expected, const char* when) {
  const std::vector<int> order = ours(listNow(made), made);
  check(order == expected, std::string("bottom first, ") + when,
        "listed " + names(order) + "; expected " + names(expected));
}

}  // namespace

int main() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"NativeWindowsTest";
  if (!RegisterClassW(&windowClass)) {
    std::printf("FAIL cannot register a window class\n");
    return 1;
  }
  std::vector<HWND> made;
  for (const Made& want : kWindows) {
    const HWND window =
        CreateWindowExW(want.exStyle, windowClass.lpszClassName, L"", WS_POPUP, want.x, want.y,
                        want.width, want.height, nullptr, nullptr, instance, nullptr);
    if (!window) {
      std::printf("FAIL cannot create the window \"%s\" (no display?)\n", want.name);
      return 1;
    }
    made.push_back(window);
    raise(window);
    if (want.show != SW_HIDE) {
      ShowWindow(window, want.show);
    }
  }
  pumpMessages();

  checkListed(listNow(made), made);
  checkOrder(made, {0, 1, 2, 3}, "as made");
  // The order is the window manager's, not that of creation.
  raise(made[0]);
  checkOrder(made, {1, 2, 3, 0}, "after raising the bottom one");
  raise(made[2]);
  checkOrder(made, {1, 3, 0, 2}, "after raising one in the middle");

  for (HWND window : made) {
    DestroyWindow(window);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
