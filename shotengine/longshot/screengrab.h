#ifndef SHOTENGINE_SCREENGRAB_H
#define SHOTENGINE_SCREENGRAB_H

#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

namespace shotengine::native {

// Keeps windows of this process out of grabs of the screen for as long as it lives, so that a
// panel over a region does not show in the region's frames. On Windows the system leaves them out
// of every grab (display affinity, from Windows 10 2004). On X11, where a grab shows whatever the
// screen does, grab() puts the region together from the other windows' own pictures (Composite,
// the server keeping them while they show), the root's pixels under none of them, and black where
// only a left-out window lies.
class GrabExclusion {
 public:
  explicit GrabExclusion(const std::vector<QWidget*>& windows);
  ~GrabExclusion();
  GrabExclusion(const GrabExclusion&) = delete;
  GrabExclusion& operator=(const GrabExclusion&) = delete;

  // The system leaves the windows out of ordinary grabs.
  bool bySystem() const;
  // `rect` of the virtual desktop in device pixels without the windows, in 32-bit RGB; null when
  // this platform cannot (then ordinary grabs are all there is).
  QImage grab(const QRect& rect) const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace shotengine::native

#endif  // SHOTENGINE_SCREENGRAB_H
