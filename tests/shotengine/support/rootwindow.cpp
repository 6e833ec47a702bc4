/*
 * Talks to the X server over xcb to put a known picture on the root window, read pixels back and
 * locate windows. The constructor leaves connection_ null when it cannot connect, and the drawing
 * and reading methods test that before sending anything. Both showPicture() and grab() copy pixel
 * rows unconverted between QImage and the server, which is why they first ask pixelsAreRgb32().
 */
#include "rootwindow.h"

#include <QDebug>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace shotest {

RootWindow::RootWindow() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    qWarning() << "cannot connect to the X server" << qgetenv("DISPLAY");
    // xcb_connect() returns an object even on failure, and that object has to be released too.
    xcb_disconnect(connection);
    return;
  }
  connection_ = connection;
  screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
}

RootWindow::~RootWindow() {
  if (connection_) {
    // The window and its picture go with the connection.
    xcb_disconnect(connection_);
  }
}

bool RootWindow::pixelsAreRgb32() const {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || screen_->root_depth != 24) {
    return false;
  }
  // The server lists one format per depth; the 24-bit one must use four bytes a pixel, with rows
  // padded to 32 bits, to match the rows of a Format_RGB32 image.
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
    if (it.data->depth == 24) {
      return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    }
  }
  return false;
}

bool RootWindow::showPicture(const QRect& area, const QImage& picture) {
  if (!connection_ || !pixelsAreRgb32() || picture.size() != area.size()) {
    qWarning() << "cannot show a picture of" << picture.size() << "on" << area;
    return false;
  }
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
  xcb_create_pixmap(connection_, 24, pixmap, screen_->root, area.width(), area.height());
  const xcb_gcontext_t gc = xcb_generate_id(connection_);
  xcb_create_gc(connection_, gc, pixmap, 0, nullptr);
  // In strips that each fit one request.
  const int lineBytes = rgb.bytesPerLine();
  // The maximum length counts units of four bytes. The cap keeps the product within an int, and 64
  // bytes are left for the request's header. With 65535 units that is 262076 bytes, so a picture
  // 1920 pixels wide (7680 bytes a row) goes in strips of 34 rows.
  const int maxBytes =
      int(std::min<uint32_t>(xcb_get_maximum_request_length(connection_), 1 << 22)) * 4 - 64;
  const int linesPerStrip = std::max(1, maxBytes / lineBytes);
  for (int y = 0; y < rgb.height(); y += linesPerStrip) {
    const int lines = std::min(linesPerStrip, rgb.height() - y);
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, rgb.width(), lines, 0, y, 0,
                  24, uint32_t(lines * lineBytes), rgb.constScanLine(y));
  }
  xcb_free_gc(connection_, gc);
  window_ = xcb_generate_id(connection_);
  // The values must follow the order of the mask bits: background pixmap first, then
  // override-redirect, which keeps a window manager from moving or framing the window.
  const uint32_t values[] = {pixmap, 1};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen_->root, area.x(), area.y(),
                    area.width(), area.height(), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen_->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
  // The server keeps the pixmap's contents while the window uses them as background; only the id
  // is given up.
  xcb_free_pixmap(connection_, pixmap);
  xcb_map_window(connection_, window_);
  // A round trip: every request above has been handled once it returns.
  free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  return !xcb_connection_has_error(connection_);
}

QImage RootWindow::grab(const QRect& area) const {
  if (!connection_ || !pixelsAreRgb32()) {
    return QImage();
  }
  // The plane mask ~0u asks for all bits of a pixel. The server refuses an area that reaches
  // outside the root, and there is no reply then.
  xcb_get_image_reply_t* reply =
      xcb_get_image_reply(connection_,
                          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root,
                                        area.x(), area.y(), area.width(), area.height(), ~0u),
                          nullptr);
  if (!reply) {
    qWarning() << "cannot read the root at" << area;
    return QImage();
  }
  QImage image(area.size(), QImage::Format_RGB32);
  const uchar* data = xcb_get_image_data(reply);
  // Rows follow each other without padding, as pixelsAreRgb32() has made sure.
  const int lineBytes = area.width() * 4;
  for (int y = 0; y < area.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::memcpy(line, data + y * lineBytes, lineBytes);
    // The server leaves the unused top byte as it likes; RGB32 has it opaque.
    for (int x = 0; x < area.width(); ++x) {
      line[x] |= 0xff000000u;
    }
  }
  free(reply);
  return image;
}

QPoint RootWindow::positionOf(xcb_window_t window) const {
  if (!connection_) {
    return QPoint();
  }
  // Translates the window's own origin, so the result holds however deeply the window is nested in
  // others.
  xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, screen_->root, 0, 0), nullptr);
  if (!reply) {
    return QPoint();
  }
  const QPoint position(reply->dst_x, reply->dst_y);
  free(reply);
  return position;
}

}  // namespace shotest
