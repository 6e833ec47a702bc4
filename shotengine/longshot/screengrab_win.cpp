/*
 * Sets the display affinity of the given windows on construction and clears it on destruction;
 * grabbing needs no work of its own, so grab() returns a null image.
 */
#include <windows.h>

#include "longshot/screengrab.h"

#ifndef WDA_EXCLUDEFROMCAPTURE
#define WDA_EXCLUDEFROMCAPTURE 0x00000011
#endif

namespace shotengine::native {

class GrabExclusion::Impl {
 public:
  explicit Impl(const std::vector<QWidget*>& windows) {
    for (QWidget* window : windows) {
      const auto handle = reinterpret_cast<HWND>(window->winId());
      if (SetWindowDisplayAffinity(handle, WDA_EXCLUDEFROMCAPTURE)) {
        // Only windows that took the affinity are kept, so the destructor resets no others.
        excluded_.push_back(handle);
      }
    }
  }
  ~Impl() {
    for (HWND handle : excluded_) {
      SetWindowDisplayAffinity(handle, WDA_NONE);
    }
  }
  std::vector<HWND> excluded_;
};

GrabExclusion::GrabExclusion(const std::vector<QWidget*>& windows)
    : impl_(std::make_unique<Impl>(windows)) {}

GrabExclusion::~GrabExclusion() = default;

bool GrabExclusion::bySystem() const {
  return true;
}

QImage GrabExclusion::grab(const QRect&) const {
  return QImage();
}

}  // namespace shotengine::native
