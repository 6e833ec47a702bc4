// The window list on X11. With a window manager that keeps _NET_CLIENT_LIST_STACKING, its managed
// windows, each with its frame (_NET_FRAME_EXTENTS), and the override-redirect windows it does not
// manage (menus, popups, tooltips), all in the order the server stacks the root's children; without
// one (plain Xvfb, a bare X server) the root's children as the server stacks them. Only windows
// that are mapped and able to show pixels count.
//
// Each step sends all of its requests before it reads the first reply (xcb answers through
// cookies), so the list costs at most four round trips however many windows there are, and with
// a window manager one more for each level of window that its frames nest a client in. Every
// reply is read, as an unread one would stay queued on the application's long-lived connection;
// the requests are of the checked kind, whose errors come back in place of the reply and never
// reach the application's event loop.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "windowpick/nativewindows.h"

namespace shotengine::native {
namespace {

// Typed, so that conditional expressions mix no enumerator with a number.
constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The reply to |cookie| through xcb's |fetch| function; null when the request failed (xcb drops
// the error).
template <typename Fetch, typename Cookie>
auto take(xcb_connection_t* connection, Fetch fetch, Cookie cookie) {
  auto* reply = fetch(connection, cookie, nullptr);
  return Reply<std::remove_pointer_t<decltype(reply)>>(reply, &std::free);
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* connection, const char* name) {
  return xcb_intern_atom(connection, 1, std::strlen(name), name);
}

xcb_atom_t atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
  const auto reply = take(connection, xcb_intern_atom_reply, cookie);
  return reply ? reply->atom : kNoAtom;
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* connection,
                                      xcb_window_t window,
                                      xcb_atom_t property,
                                      xcb_atom_t type) {
  return xcb_get_property(connection, 0, window, property, type, 0, 1 << 16);
}

// The 32-bit items of a property, empty when it is absent or of another type.
std::vector<std::uint32_t> cardinals(xcb_connection_t* connection,
                                     xcb_get_property_cookie_t cookie,
                                     xcb_atom_t type) {
  const auto reply = take(connection, xcb_get_property_reply, cookie);
  if (!reply || reply->type != type || reply->format != 32) {
    return {};
  }
  const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

struct Names {
  xcb_atom_t check;
  xcb_atom_t stacking;
  xcb_atom_t frameExtents;
};

// The root's children, bottom first, as the server stacks them.
std::vector<std::uint32_t> children(xcb_connection_t* connection, xcb_query_tree_cookie_t cookie) {
  const auto tree = take(connection, xcb_query_tree_reply, cookie);
  if (!tree) {
    return {};
  }
  const xcb_window_t* first = xcb_query_tree_children(tree.get());
  return {first, first + xcb_query_tree_children_length(tree.get())};
}

// The window manager's stacking list, bottom first; nothing when none runs: one runs when the
// window named by the root's _NET_SUPPORTING_WM_CHECK exists (a property left behind by one that
// has ended names a window that is gone).
std::optional<std::vector<std::uint32_t>> managedWindows(xcb_connection_t* connection,
                                                         xcb_window_t root,
                                                         const Names& names) {
  if (names.check == kNoAtom) {
    return std::nullopt;
  }
  const auto checkCookie = askProperty(connection, root, names.check, XCB_ATOM_WINDOW);
  const bool listed = names.stacking != kNoAtom;
  const auto stackingCookie = listed
                                  ? askProperty(connection, root, names.stacking, XCB_ATOM_WINDOW)
                                  : xcb_get_property_cookie_t{};
  const std::vector<std::uint32_t> check = cardinals(connection, checkCookie, XCB_ATOM_WINDOW);
  std::vector<std::uint32_t> stacking;
  if (listed) {
    stacking = cardinals(connection, stackingCookie, XCB_ATOM_WINDOW);
  }
  const bool runs =
      !check.empty() && take(connection, xcb_get_window_attributes_reply,
                             xcb_get_window_attributes(connection, check.front())) != nullptr;
  return runs ? std::optional(std::move(stacking)) : std::nullopt;
}

// The requests about one window, sent before any of their replies is read. A child of the root
// is placed by its geometry alone; a managed window may sit inside the window manager's frame
// window, so its place is translated to the root and the frame's extents are asked for.
struct Asked {
  Asked(xcb_connection_t* connection,
        xcb_window_t root,
        xcb_window_t window,
        bool managed,
        xcb_atom_t frameExtents)
      : window(window),
        attributes(xcb_get_window_attributes(connection, window)),
        geometry(xcb_get_geometry(connection, window)),
        managed(managed),
        origin(managed ? xcb_translate_coordinates(connection, window, root, 0, 0)
                       : xcb_translate_coordinates_cookie_t{}),
        framed(managed && frameExtents != kNoAtom),
        frame(framed ? askProperty(connection, window, frameExtents, XCB_ATOM_CARDINAL)
                     : xcb_get_property_cookie_t{}) {}

  xcb_window_t window;
  xcb_get_window_attributes_cookie_t attributes;
  xcb_get_geometry_cookie_t geometry;
  bool managed;
  xcb_translate_coordinates_cookie_t origin;
  bool framed;
  xcb_get_property_cookie_t frame;
};

// Reads every reply of |asked|; true with the window's outer rectangle in root coordinates (its
// border, and the frame the window manager reports for it: left, right, top, bottom, around its
// client area) when it is shown.
bool collect(xcb_connection_t* connection,
             const Asked& asked,
             NativeWindow& out,
             bool& overrideRedirect) {
  const auto attributes = take(connection, xcb_get_window_attributes_reply, asked.attributes);
  const auto geometry = take(connection, xcb_get_geometry_reply, asked.geometry);
  Reply<xcb_translate_coordinates_reply_t> origin(nullptr, &std::free);
  if (asked.managed) {
    origin = take(connection, xcb_translate_coordinates_reply, asked.origin);
  }
  std::vector<std::uint32_t> frame;
  if (asked.framed) {
    frame = cardinals(connection, asked.frame, XCB_ATOM_CARDINAL);
  }
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
      attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY || !geometry ||
      (asked.managed && !origin)) {
    return false;
  }
  overrideRedirect = attributes->override_redirect != 0;
  const int border = geometry->border_width;
  // The client area's top-left on the root; a child's geometry places its border's outer edge.
  const int insideX = origin ? origin->dst_x : geometry->x + border;
  const int insideY = origin ? origin->dst_y : geometry->y + border;
  frame.resize(4, 0);
  const int left = static_cast<int>(frame[0]) + border;
  const int right = static_cast<int>(frame[1]) + border;
  const int top = static_cast<int>(frame[2]) + border;
  const int bottom = static_cast<int>(frame[3]) + border;
  out = {asked.window, insideX - left, insideY - top, geometry->width + left + right,
         geometry->height + top + bottom};
  return out.width > 0 && out.height > 0;
}

}  // namespace

std::vector<NativeWindow> visibleTopLevelWindows(xcb_connection_t* connection,
                                                 std::uint32_t root,
                                                 const std::vector<std::uintptr_t>& excluded) {
  if (!connection || xcb_connection_has_error(connection)) {
    return {};
  }
  const xcb_intern_atom_cookie_t check = askAtom(connection, "_NET_SUPPORTING_WM_CHECK");
  const xcb_intern_atom_cookie_t stacking = askAtom(connection, "_NET_CLIENT_LIST_STACKING");
  const xcb_intern_atom_cookie_t frameExtents = askAtom(connection, "_NET_FRAME_EXTENTS");
  const xcb_query_tree_cookie_t tree = xcb_query_tree(connection, root);
  const Names names{atom(connection, check), atom(connection, stacking),
                    atom(connection, frameExtents)};
  const std::vector<std::uint32_t> rootChildren = children(connection, tree);

  const auto isExcluded = [&excluded](xcb_window_t window) {
    return std::find(excluded.begin(), excluded.end(), window) != excluded.end();
  };
  const auto managed = managedWindows(connection, root, names);
  // The root's children, bottom first, each with its requests; with a window manager, its
  // managed windows too.
  std::vector<Asked> tops;
  tops.reserve(rootChildren.size());
  for (const xcb_window_t window : rootChildren) {
    if (!isExcluded(window)) {
      tops.emplace_back(connection, root, window, false, names.frameExtents);
    }
  }
  std::vector<Asked> clients;
  std::vector<xcb_query_tree_cookie_t> parents;
  if (managed) {
    clients.reserve(managed->size());
    for (const xcb_window_t window : *managed) {
      if (!isExcluded(window)) {
        clients.emplace_back(connection, root, window, true, names.frameExtents);
        parents.push_back(xcb_query_tree(connection, window));
      }
    }
  }
  std::vector<NativeWindow> shownTops(tops.size());
  std::vector<bool> showsTop(tops.size());
  std::vector<bool> overrides(tops.size());
  for (std::size_t i = 0; i < tops.size(); ++i) {
    bool overrideRedirect = false;
    showsTop[i] = collect(connection, tops[i], shownTops[i], overrideRedirect);
    overrides[i] = overrideRedirect;
  }
  std::vector<NativeWindow> windows;
  if (!managed) {
    for (std::size_t i = 0; i < tops.size(); ++i) {
      if (showsTop[i]) {
        windows.push_back(shownTops[i]);
      }
    }
    return windows;
  }
  // A managed window's place in the stack is that of the root's child holding it (the window
  // manager's frame), found by walking up its parents, all windows one level at a time.
  std::vector<NativeWindow> shownClients(clients.size());
  std::vector<bool> showsClient(clients.size());
  for (std::size_t i = 0; i < clients.size(); ++i) {
    bool overrideRedirect = false;
    showsClient[i] = collect(connection, clients[i], shownClients[i], overrideRedirect);
  }
  constexpr xcb_window_t kNoWindow = XCB_WINDOW_NONE;
  std::vector<xcb_window_t> holders(clients.size(), kNoWindow);
  std::vector<std::size_t> climbing;
  for (std::size_t i = 0; i < clients.size(); ++i) {
    climbing.push_back(i);
  }
  // Frames nest a client a level or two deep; a window deeper than this is not a client's.
  constexpr int kMostLevels = 8;
  for (int level = 0; level < kMostLevels && !climbing.empty(); ++level) {
    std::vector<std::size_t> higher;
    std::vector<xcb_query_tree_cookie_t> next;
    for (const std::size_t i : climbing) {
      const auto tree = take(connection, xcb_query_tree_reply, parents[i]);
      if (!tree || tree->parent == kNoWindow) {
        continue;
      }
      if (tree->parent == root) {
        holders[i] = level == 0 ? clients[i].window : holders[i];
        continue;
      }
      holders[i] = tree->parent;
      higher.push_back(i);
      next.push_back(xcb_query_tree(connection, tree->parent));
    }
    for (std::size_t k = 0; k < higher.size(); ++k) {
      parents[higher[k]] = next[k];
    }
    climbing = std::move(higher);
  }
  // Every query still unanswered is read.
  for (const std::size_t i : climbing) {
    (void)take(connection, xcb_query_tree_reply, parents[i]);
    holders[i] = kNoWindow;
  }
  // The managed windows in the window manager's order, each at the place in the server's stack
  // of the root's child holding it (-1: none found).
  struct Placed {
    NativeWindow window;
    long place;
  };
  const auto placeOf = [&tops](xcb_window_t window) {
    for (std::size_t i = 0; i < tops.size(); ++i) {
      if (tops[i].window == window) {
        return long(i);
      }
    }
    return -1L;
  };
  std::vector<Placed> placed;
  std::vector<bool> holds(tops.size());
  for (std::size_t c = 0; c < clients.size(); ++c) {
    const long place = holders[c] == kNoWindow ? -1L : placeOf(holders[c]);
    if (place >= 0) {
      holds[place] = true;
    }
    if (showsClient[c]) {
      placed.push_back({shownClients[c], place});
    }
  }
  // Of the windows it does not manage, the override-redirect ones show to the user: each goes
  // above everything the server stacks below it.
  for (std::size_t i = 0; i < tops.size(); ++i) {
    if (holds[i] || !showsTop[i] || !overrides[i]) {
      continue;
    }
    auto above = placed.end();
    while (above != placed.begin() && std::prev(above)->place > long(i)) {
      --above;
    }
    placed.insert(above, {shownTops[i], long(i)});
  }
  for (const Placed& one : placed) {
    windows.push_back(one.window);
  }
  return windows;
}

}  // namespace shotengine::native
