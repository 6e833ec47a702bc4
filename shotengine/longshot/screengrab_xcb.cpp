/*
 * Puts a screen region together on X11 without the given windows. The constructor has the server
 * keep a separate picture of each child of the root, and the destructor ends that. In between,
 * grab() reads the root, blackens the left-out windows' places and paints the other windows over
 * them from their own pictures. If a check in the constructor fails, redirected_ stays false and
 * grab() returns a null image.
 */
#include <qpa/qplatformnativeinterface.h>
#include <xcb/composite.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "longshot/screengrab.h"

namespace shotengine::native {
namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb replies are malloc'ed blocks that the caller must free; a null reply is never passed to
// free().
template <typename Reply>
Owned<Reply> own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

// `area` of `drawable` (its own coordinates) as 32-bit RGB; null when it could not be had or is
// not in a 24- or 32-bit depth.
QImage imageOf(xcb_connection_t* connection, xcb_drawable_t drawable, const QRect& area) {
  const auto reply = own(xcb_get_image_reply(
      connection,
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, qint16(area.x()),
                    qint16(area.y()), quint16(area.width()), quint16(area.height()), ~0u),
      nullptr));
  // The length check keeps the copy below inside the reply: an area of 10 x 5 needs 200 bytes.
  if (!reply || (reply->depth != 24 && reply->depth != 32) ||
      xcb_get_image_data_length(reply.get()) < area.width() * area.height() * 4) {
    return QImage();
  }
  // RGB32 ignores the fourth byte, so a window with an alpha channel is later drawn opaque.
  QImage image(area.size(), QImage::Format_RGB32);
  const uchar* data = xcb_get_image_data(reply.get());
  for (int y = 0; y < area.height(); ++y) {
    std::memcpy(image.scanLine(y), data + size_t(y) * size_t(area.width()) * 4,
                size_t(area.width()) * 4);
  }
  return image;
}

}  // namespace

class GrabExclusion::Impl {
 public:
  explicit Impl(const std::vector<QWidget*>& windows) {
    QPlatformNativeInterface* platform = QGuiApplication::platformNativeInterface();
    // The handles asked for below are X11 ones, so on another platform everything stays unset.
    if (!platform || QGuiApplication::platformName() != QLatin1String("xcb")) {
      return;
    }
    connection_ =
        static_cast<xcb_connection_t*>(platform->nativeResourceForIntegration("connection"));
    root_ = static_cast<xcb_window_t>(
        reinterpret_cast<quintptr>(platform->nativeResourceForIntegration("rootwindow")));
    // The connection owns this reply, which is why it is not wrapped in own().
    const xcb_query_extension_reply_t* extension =
        connection_ ? xcb_get_extension_data(connection_, &xcb_composite_id) : nullptr;
    if (!extension || !extension->present) {
      return;
    }
    // Naming a window's pixmap needs Composite 0.2.
    const auto version = own(xcb_composite_query_version_reply(
        connection_, xcb_composite_query_version(connection_, 0, 4), nullptr));
    if (!version || (version->major_version == 0 && version->minor_version < 2)) {
      return;
    }
    for (QWidget* window : windows) {
      excluded_.push_back(xcb_window_t(window->winId()));
    }
    // Automatic: the server keeps showing the windows, and keeps each one's picture apart.
    xcb_composite_redirect_subwindows(connection_, root_, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    // No reply is waited for here, so without the flush the request could stay in the client's
    // buffer.
    xcb_flush(connection_);
    redirected_ = true;
  }

  ~Impl() {
    if (redirected_) {
      xcb_composite_unredirect_subwindows(connection_, root_, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
      xcb_flush(connection_);
    }
  }

  QImage grab(const QRect& rect) const {
    if (!redirected_) {
      return QImage();
    }
    QImage frame = imageOf(connection_, root_, rect);
    if (frame.isNull()) {
      return frame;
    }
    const auto tree =
        own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) {
      return QImage();
    }
    QPainter painter(&frame);
    // The children lie inside the reply, so `tree` must outlive the loops; the server lists them
    // bottom first.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // What only a left-out window shows is black; every other window, bottom first, shows over it
    // what it shows there.
    for (int i = 0; i < count; ++i) {
      const QRect area = visibleArea(children[i]);
      if (excluded(children[i]) && !area.isEmpty()) {
        // From root to frame coordinates: with `rect` at (100, 50), a window at (120, 60) is
        // filled from (20, 10).
        painter.fillRect((area & rect).translated(-rect.topLeft()), Qt::black);
      }
    }
    for (int i = 0; i < count; ++i) {
      if (excluded(children[i])) {
        continue;
      }
      const QRect area = visibleArea(children[i]);
      const QRect part = area & rect;
      if (part.isEmpty()) {
        continue;
      }
      // Named anew for each grab, as the server allots another pixmap when a window is mapped or
      // resized.
      const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
      xcb_composite_name_window_pixmap(connection_, children[i], pixmap);
      // The pixmap starts at the window's outer corner: for a window at x = 120 and a part from x
      // = 150, reading starts at column 30.
      const QImage shown = imageOf(connection_, pixmap, part.translated(-area.topLeft()));
      xcb_free_pixmap(connection_, pixmap);
      // One unreadable window gives up the whole frame, rather than showing black or stale pixels
      // in its place.
      if (shown.isNull()) {
        return QImage();
      }
      painter.drawImage(part.topLeft() - rect.topLeft(), shown);
    }
    return frame;
  }

 private:
  bool excluded(xcb_window_t window) const {
    return std::find(excluded_.begin(), excluded_.end(), window) != excluded_.end();
  }

  // The window's place with its border on the root, when it shows; empty when it does not.
  QRect visibleArea(xcb_window_t window) const {
    const auto attributes = own(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // A window may be gone since the tree was read, which leaves no reply; input-only windows have
    // no pixels.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
        attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT) {
      return QRect();
    }
    const auto geometry =
        own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    if (!geometry) {
      return QRect();
    }
    const int border = geometry->border_width;
    // The position is the border's outer corner but the size leaves the border out: 100 wide with
    // a border of 2 covers 104.
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border,
                 geometry->height + 2 * border);
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  std::vector<xcb_window_t> excluded_;
  bool redirected_ = false;
};

GrabExclusion::GrabExclusion(const std::vector<QWidget*>& windows)
    : impl_(std::make_unique<Impl>(windows)) {}

GrabExclusion::~GrabExclusion() = default;

bool GrabExclusion::bySystem() const {
  return false;
}

QImage GrabExclusion::grab(const QRect& rect) const {
  return impl_->grab(rect);
}

}  // namespace shotengine::native
