// The window list on X11. With a window manager that keeps _NET_CLIENT_LIST_STACKING, its managed
// windows in that order, each with its frame (_NET_FRAME_EXTENTS); without one (plain Xvfb, a
// bare X server) the root's children as the server stacks them, mapped and able to show pixels.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "nativewindows.h"

namespace shotengine::native {
namespace {

// Typed, so that conditional expressions mix no enumerator with a number.
constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;
constexpr xcb_window_t kNoWindow = XCB_WINDOW_NONE;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> own(T* reply) {
  return Reply<T>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const auto reply = own(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
  return reply ? reply->atom : kNoAtom;
}

// The 32-bit items of a property, empty when it is absent or of another type.
std::vector<std::uint32_t> cardinals(xcb_connection_t* connection,
                                     xcb_window_t window,
                                     xcb_atom_t property,
                                     xcb_atom_t type) {
  if (property == kNoAtom) {
    return {};
  }
  const auto reply = own(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 1 << 16), nullptr));
  if (!reply || reply->type != type || reply->format != 32) {
    return {};
  }
  const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

bool isShown(xcb_connection_t* connection, xcb_window_t window) {
  const auto attributes = own(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr));
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
         attributes->_class != XCB_WINDOW_CLASS_INPUT_ONLY;
}

// A window manager is running when the window named by the root's _NET_SUPPORTING_WM_CHECK
// exists; a property left behind by one that has ended names a window that is gone.
bool windowManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
  const std::vector<std::uint32_t> check =
      cardinals(connection, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.empty()) {
    return false;
  }
  const auto attributes = own(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, check.front()), nullptr));
  return attributes != nullptr;
}

// The root's children, bottom first, as the server stacks them.
std::vector<xcb_window_t> rootChildren(xcb_connection_t* connection, xcb_window_t root) {
  const auto tree =
      own(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
  if (!tree) {
    return {};
  }
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

// The outer rectangle in root coordinates: the window's border, and the frame the window
// manager reports for it (left, right, top, bottom), around its client area.
bool outerRect(xcb_connection_t* connection,
               xcb_window_t root,
               xcb_window_t window,
               xcb_atom_t frameExtents,
               Window& out) {
  const auto geometry =
      own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  const auto origin = own(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
  if (!geometry || !origin) {
    return false;
  }
  const int border = geometry->border_width;
  std::vector<std::uint32_t> frame = cardinals(connection, window, frameExtents, XCB_ATOM_CARDINAL);
  frame.resize(4, 0);
  const int left = static_cast<int>(frame[0]) + border;
  const int right = static_cast<int>(frame[1]) + border;
  const int top = static_cast<int>(frame[2]) + border;
  const int bottom = static_cast<int>(frame[3]) + border;
  out = {window, origin->dst_x - left, origin->dst_y - top, geometry->width + left + right,
         geometry->height + top + bottom};
  return true;
}

struct Connection {
  Connection() : handle(xcb_connect(nullptr, &screen)) {}
  ~Connection() { xcb_disconnect(handle); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  xcb_window_t root() const {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(handle));
    for (int i = 0; i < screen && it.rem > 0; ++i) {
      xcb_screen_next(&it);
    }
    return it.rem > 0 ? it.data->root : kNoWindow;
  }

  int screen = 0;
  xcb_connection_t* handle;
};

}  // namespace

std::vector<Window> visibleTopLevelWindows(const std::vector<std::uintptr_t>& excluded) {
  Connection connection;
  if (xcb_connection_has_error(connection.handle)) {
    return {};
  }
  xcb_connection_t* c = connection.handle;
  const xcb_window_t root = connection.root();
  if (root == kNoWindow) {
    return {};
  }
  const bool managed = windowManagerRuns(c, root);
  const std::vector<std::uint32_t> candidates =
      managed ? cardinals(c, root, atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW)
              : rootChildren(c, root);
  const xcb_atom_t frameExtents = managed ? atom(c, "_NET_FRAME_EXTENTS") : kNoAtom;
  std::vector<Window> windows;
  for (const xcb_window_t window : candidates) {
    Window shown{};
    if (std::find(excluded.begin(), excluded.end(), window) == excluded.end() &&
        isShown(c, window) && outerRect(c, root, window, frameExtents, shown) && shown.width > 0 &&
        shown.height > 0) {
      windows.push_back(shown);
    }
  }
  return windows;
}

}  // namespace shotengine::native
