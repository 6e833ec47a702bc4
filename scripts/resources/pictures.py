#!/usr/bin/python3
"""Writes the resources that snapHost carries in its executable.

    scripts/gen-resources [output folder]      (default: snaphost/resources)

Output, all deterministic (same bytes on every run, no time stamps, no randomness):
  images/...                      489 pictures: SVG icons, PNG, one GIF and the application icon
  translation/translation.xml     the interface text table (UTF-8 with BOM, CR LF line ends)
  images.qrc, translation.qrc     the resource descriptions for Qt's rcc (entries under "/")

The generated files are committed; the build uses them and never runs this script. Every count
and size that the program relies on is checked here before anything is written, including which
entries rcc will store compressed (rcc compresses with zlib level 9 and keeps the compressed form
only where it saves at least 70 per cent, counting the 4-byte length in front of the stream).
Pillow (Debian's python3-pil, hence Debian's interpreter) encodes the raster pictures.
"""

import io
import math
import os
import re
import sys
import zlib

from PIL import Image

# ---------------------------------------------------------------------------------------------
# Raster pictures: a tiny RGBA canvas; Pillow writes the files
# ---------------------------------------------------------------------------------------------


def rgb(hex_colour, alpha=255):
    value = int(hex_colour.lstrip("#"), 16)
    return (value >> 16 & 255, value >> 8 & 255, value & 255, alpha)


class Canvas:
    """Pixels are filled where the pixel centre lies inside a shape; no anti-aliasing."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.image = Image.new("RGBA", (width, height), background)

    def fill(self, inside, colour):
        width, height = self.image.size
        mask = Image.new("L", (width, height))
        mask.putdata([255 * inside(x + 0.5, y + 0.5) for y in range(height) for x in range(width)])
        self.image.paste(colour, mask=mask)
        return self

    def rect(self, x0, y0, x1, y1, colour, radius=0.0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius

        return self.fill(inside, colour)

    def circle(self, cx, cy, r, colour, inner=0.0):
        return self.fill(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        length2 = (x1 - x0) ** 2 + (y1 - y0) ** 2

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / length2))
            px, py = x0 + t * (x1 - x0), y0 + t * (y1 - y0)
            return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2

        return self.fill(inside, colour)


def encoded(image, kind, **options):
    out = io.BytesIO()
    image.save(out, kind, **options)
    return out.getvalue()


def png_bytes(canvas):
    return encoded(canvas.image, "PNG", compress_level=9)


def ico_bytes(canvases):
    """Windows icon, one 32-bit BMP image per canvas (BMP, not PNG, entries: rcc compresses them)."""
    largest, *rest = sorted(canvases, key=lambda c: c.image.width, reverse=True)
    return encoded(largest.image, "ICO", bitmap_format="bmp", sizes=[c.image.size for c in canvases],
                   append_images=[c.image for c in rest])


# ---------------------------------------------------------------------------------------------
# Vector pictures: glyphs on a 24-unit grid, drawn with round strokes
# ---------------------------------------------------------------------------------------------


def ring(cx, cy, r):
    return f"M{cx - r} {cy}a{r} {r} 0 1 0 {2 * r} 0a{r} {r} 0 1 0 {-2 * r} 0"


GLYPHS = {
    "add": "M12 5v14M5 12h14",
    "minus": "M5 12h14",
    "close": "M6 6l12 12M18 6L6 18",
    "check": "M5 12.5l4.5 4.5L19 7.5",
    "arrow_up": "M12 19V5M6 11l6-6 6 6",
    "arrow_down": "M12 5v14M6 13l6 6 6-6",
    "arrow_left": "M19 12H5M11 6l-6 6 6 6",
    "arrow_right": "M5 12h14M13 6l6 6-6 6",
    "chevron_left": "M15 5l-7 7 7 7",
    "chevron_right": "M9 5l7 7-7 7",
    "chevron_down": "M5 9l7 7 7-7",
    "search": ring(10.5, 10.5, 6) + "M15 15l5 5",
    "bell": "M6 17V11a6 6 0 0 1 12 0v6l1.5 1.5h-15zM10 20.5h4",
    "calendar": "M4 6h16v14H4zM4 10h16M8 3.5v4M16 3.5v4",
    "camera": "M3 8h4l2-3h6l2 3h4v11H3z" + ring(12, 13, 3.5),
    "chat": "M4 5h16v11H10l-4 4v-4H4z",
    "clock": ring(12, 12, 8) + "M12 7.5V12l3 2",
    "contact": ring(12, 8, 3.5) + "M5 20c0-4 3-6.5 7-6.5s7 2.5 7 6.5",
    "group": ring(9, 8.5, 3) + ring(16.5, 9.5, 2.5) + "M3 19c0-3.5 2.5-5.5 6-5.5s6 2 6 5.5M15 14c3 0 6 1.5 6 5",
    "copy": "M8 8h11v12H8zM5 16V4h11",
    "delete": "M4 7h16M9 7V4h6v3M6.5 7l1 13h9l1-13M10 11v6M14 11v6",
    "download": "M12 4v11M7 10l5 5 5-5M5 20h14",
    "upload": "M12 16V5M7 10l5-5 5 5M5 20h14",
    "edit": "M4 20l1-4.5L16 4.5l3.5 3.5L8.5 19zM14 7l3.5 3.5",
    "emoji": ring(12, 12, 8.5) + "M8.5 14.5c2 2 5 2 7 0M9 9.5v1M15 9.5v1",
    "eye": "M2.5 12c2.5-4.5 6-6.5 9.5-6.5s7 2 9.5 6.5c-2.5 4.5-6 6.5-9.5 6.5S5 16.5 2.5 12z" + ring(12, 12, 3),
    "file": "M6 3h8l4 4v14H6zM14 3v4h4",
    "folder": "M3 6h7l2 2.5h9V19H3z",
    "forward": "M13 5l7 6.5-7 6.5v-4c-5 0-8 1.5-10 5 0-6.5 3.5-10 10-10z",
    "help": ring(12, 12, 8.5) + "M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.7.4-1 1-1 1.7M12 16.5v.5",
    "history": "M4.5 12a7.5 7.5 0 1 0 2.2-5.3L4 9.5M4 5v4.5h4.5M12 8v4.5l3 1.5",
    "home": "M4 11l8-7 8 7v9h-5v-6H9v6H4z",
    "image": "M3.5 5h17v14h-17zM3.5 16l5-5 4 4 3-3 5 5" + ring(15.5, 9, 1.5),
    "info": ring(12, 12, 8.5) + "M12 11v6M12 7.5v.5",
    "link": "M10 14a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1 1M14 10a4 4 0 0 0-5.7 0l-3 3a4 4 0 0 0 5.7 5.7l1-1",
    "location": "M12 21s-6.5-6-6.5-11a6.5 6.5 0 0 1 13 0c0 5-6.5 11-6.5 11z" + ring(12, 10, 2.5),
    "lock": "M5 11h14v9H5zM8 11V8a4 4 0 0 1 8 0v3M12 14.5v2",
    "unlock": "M5 11h14v9H5zM8 11V8a4 4 0 0 1 7.5-2M12 14.5v2",
    "mail": "M3 5.5h18v13H3zM3 6l9 7 9-7",
    "maximize": "M5 5h14v14H5z",
    "restore": "M5 9h10v10H5zM9 9V5h10v10h-4",
    "mic": "M9 4.5a3 3 0 0 1 6 0V12a3 3 0 0 1-6 0zM5.5 11a6.5 6.5 0 0 0 13 0M12 17.5V21",
    "more": "M6 12h.5M12 12h.5M18 12h.5",
    "phone": "M6 3.5h3l1.5 4.5-2 1.5a11 11 0 0 0 6 6l1.5-2 4.5 1.5v3a2 2 0 0 1-2 2A17 17 0 0 1 4 5.5a2 2 0 0 1 2-2z",
    "pin": "M9 3.5h6l-1 5 3 3.5H7l3-3.5zM12 12v8.5",
    "refresh": "M19.5 12a7.5 7.5 0 1 1-2.2-5.3L20 9.5M20 4.5v5h-5",
    "screenshot": "M7 3v14h14M3 7h14v14M11 11h2",
    "send": "M3.5 11.5L20.5 4l-5 16.5-4-6.5zM11.5 14l9-10",
    "setting": ring(12, 12, 3) + "M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1",
    "share": ring(17.5, 6, 2.5) + ring(6.5, 12, 2.5) + ring(17.5, 18, 2.5) + "M9 10.8l6-3.5M9 13.2l6 3.5",
    "star": "M12 3.5l2.6 5.4 5.9.8-4.3 4.1 1 5.8-5.2-2.8-5.2 2.8 1-5.8-4.3-4.1 5.9-.8z",
    "top": "M5 4h14M12 20V8M7 13l5-5 5 5",
    "video": "M3 6.5h12v11H3zM15 10.5l6-3.5v10l-6-3.5",
    "warning": "M12 3.5l9.5 16.5h-19zM12 10v4.5M12 17v.5",
    "at": ring(12, 12, 3.5) + "M15.5 12v1.5a2.5 2.5 0 0 0 5 0V12a8.5 8.5 0 1 0-3.5 6.9",
    "minimize": "M5 12.5h14",
    "dot": ring(12, 12, 2),
    "text": "M5 5.5h14M12 5.5V20M9 20h6",
    "pen": "M4 20c3-1 4-4 6-6l6.5-8.5 2 2L10 14c-2 2-5 3-6 6z",
    "mosaic": "M4 4h5v5H4zM14.5 4h5v5h-5zM9.5 9.5h5v5h-5zM4 15h5v5H4zM14.5 15h5v5h-5z",
    "rect": "M4 6h16v12H4z",
    "ellipse": "M3 12a9 6.5 0 1 0 18 0a9 6.5 0 1 0-18 0",
    "undo": "M9 5L4 10l5 5M4 10h10a6 6 0 0 1 0 12h-3",
    "redo": "M15 5l5 5-5 5M20 10H10a6 6 0 0 0 0 12h3",
    "bold": "M7 4h6a4 4 0 0 1 0 8H7zM7 12h7a4 4 0 0 1 0 8H7z",
    "fill": "M5 12l6.5-6.5 6.5 6.5-6.5 6.5zM19.5 15.5s1.5 2 1.5 3a1.5 1.5 0 0 1-3 0c0-1 1.5-3 1.5-3z",
    "box_select": "M4 4h3M10 4h4M17 4h3v3M20 10v4M20 17v3h-3M14 20h-4M7 20H4v-3M4 14v-4M4 7V4",
    "attachment": "M16.5 7.5l-7 7a2 2 0 0 0 2.8 2.8l7.5-7.5a4 4 0 0 0-5.7-5.7L6.5 11.7a6 6 0 0 0 8.5 8.5l5-5",
    "repeat": "M4 11V9a3 3 0 0 1 3-3h12M16 3l3 3-3 3M20 13v2a3 3 0 0 1-3 3H5M8 21l-3-3 3-3",
    "filter": "M3.5 5h17l-6.5 8v6l-4 2v-8z",
    "list": "M8 6h12M8 12h12M8 18h12M4 6h.5M4 12h.5M4 18h.5",
    "grid": "M4 4h7v7H4zM13 4h7v7h-7zM4 13h7v7H4zM13 13h7v7h-7z",
    "sync": "M4.5 10A7.5 7.5 0 0 1 18 7l2 2M20 4.5v4.5h-4.5M19.5 14A7.5 7.5 0 0 1 6 17l-2-2M4 19.5V15h4.5",
    "globe": ring(12, 12, 8.5) + "M3.5 12h17M12 3.5c3 3 3 14 0 17M12 3.5c-3 3-3 14 0 17",
    "gift": "M4 9h16v4H4zM5.5 13h13v7.5h-13zM12 9v11.5M12 9c-2-4-6-4-6-1.5S10 9 12 9c2 0 6 1 6-1.5S14 5 12 9",
    "flag": "M5 21V4M5 4.5c4-2 7 2 12 0v9c-5 2-8-2-12 0",
    "door": "M6 3.5h12V21H6zM14.5 12h.5M3.5 21h17",
    "page": "M7 3h10v18H7zM10 8h4M10 12h4M10 16h2",
}


def path(d, colour, width=1.6):
    return (f'  <path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n')


def svg(body, size=24, view=24, height=None):
    height = height or size
    view_h = view * height // size
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{height}" '
            f'viewBox="0 0 {view} {view_h}">\n{body}</svg>\n')


def icon(glyph, colour, badge=None, badge_colour="#F5A623", size=24, width=1.6):
    """A glyph, optionally with a small second glyph in a disc at the lower right."""
    body = path(GLYPHS[glyph], colour, width)
    if badge:
        body += f'  <circle cx="18" cy="18" r="5.5" fill="{badge_colour}"/>\n'
        body += (f'  <path d="{GLYPHS[badge]}" transform="translate(13.2 13.2) scale(.4)" fill="none" '
                 'stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>\n')
    return svg(body, size)


def tile(glyph, background, colour="#FFFFFF", size=32):
    """A rounded square in a colour with a glyph on it."""
    body = f'  <rect x="1" y="1" width="22" height="22" rx="5" fill="{background}"/>\n'
    body += (f'  <path d="{GLYPHS[glyph]}" transform="translate(4.8 4.8) scale(.6)" fill="none" '
             f'stroke="{colour}" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>\n')
    return svg(body, size)


def document(label, colour):
    """A page with a folded corner and the file type written across a coloured band."""
    body = ('  <path d="M5 2h10l5 5v15H5z" fill="#FFFFFF" stroke="#D5DAE1" stroke-width=".8"/>\n'
            '  <path d="M15 2v5h5" fill="#EEF1F5" stroke="#D5DAE1" stroke-width=".8"/>\n'
            f'  <rect x="3" y="12" width="15" height="7" rx="1.5" fill="{colour}"/>\n'
            f'  <text x="10.5" y="17.4" font-family="Arial" font-size="{5 if len(label) < 4 else 4}" '
            f'font-weight="bold" text-anchor="middle" fill="#FFFFFF">{label.upper()}</text>\n')
    return svg(body, 40)


def spinner(angle, colour, track="#E3E7ED"):
    """One frame of a loading ring: a quarter arc starting at the given angle (degrees)."""
    a0, a1 = math.radians(angle), math.radians(angle + 90)
    x0, y0 = 12 + 8 * math.cos(a0), 12 + 8 * math.sin(a0)
    x1, y1 = 12 + 8 * math.cos(a1), 12 + 8 * math.sin(a1)
    body = path(ring(12, 12, 8), track, 2.4)
    body += path(f"M{x0:.2f} {y0:.2f}A8 8 0 0 1 {x1:.2f} {y1:.2f}", colour, 2.4)
    return svg(body)


def empty_state(glyph, colour, caption_width):
    """A 200x160 picture for empty lists: a dotted backdrop, a disc with a large glyph, a shadow."""
    dots = "".join(f'  <circle cx="{10 + 15 * col}" cy="{8 + 16 * row}" r="1.5" fill="#E6EAF0"/>\n'
                   for row in range(10) for col in range(13))
    body = (f"{dots}"
            '  <ellipse cx="100" cy="138" rx="58" ry="7" fill="#EDF0F4"/>\n'
            f'  <circle cx="100" cy="72" r="46" fill="{colour}" fill-opacity=".12"/>\n'
            f'  <path d="{GLYPHS[glyph]}" transform="translate(70 42) scale(2.5)" fill="none" '
            f'stroke="{colour}" stroke-width="1.4" stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  <rect x="{100 - caption_width / 2}" y="150" width="{caption_width}" height="4" rx="2" '
            'fill="#DDE2E8"/>\n')
    return svg(body, 200, 200, 160)


def avatar(colour, glyph, shape):
    """A default head picture: a coloured disc or rounded square with a white figure."""
    back = ('  <circle cx="20" cy="20" r="20" fill="{c}"/>\n' if shape == "round"
            else '  <rect width="40" height="40" rx="8" fill="{c}"/>\n').format(c=colour)
    body = back + (f'  <path d="{GLYPHS[glyph]}" transform="translate(8 8)" fill="none" stroke="#FFFFFF" '
                   'stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>\n')
    return svg(body, 40, 40)


# ---------------------------------------------------------------------------------------------
# The image set
# ---------------------------------------------------------------------------------------------

STATES = {"normal": "#5C6370", "hover": "#2B7BF6", "press": "#1A5FD0", "disable": "#C0C4CC"}
STATE_ICONS = [
    "add", "arrow_down", "arrow_left", "arrow_right", "arrow_up", "at", "bell", "calendar",
    "camera", "chat", "check", "clock", "close", "contact", "copy", "delete", "download", "edit",
    "emoji", "eye", "file", "folder", "forward", "group", "help", "history", "home", "image", "info",
    "link", "location", "lock", "mail", "maximize", "mic", "minimize", "more", "phone", "pin",
    "refresh", "restore", "screenshot", "search", "send", "setting", "share", "star", "top",
    "unlock", "upload", "video", "warning",
]
AVATAR_COLOURS = ["#4E8CF7", "#36B37E", "#F5A623", "#E8575B", "#8C6FF0", "#22A6C8", "#F27C3A",
                  "#5A6B86", "#D957A6", "#3FB39C", "#9B7B4D", "#6C8CD5"]
EMPTY_STATES = {  # name: (glyph, colour, caption width); these compress well and are stored so
    "empty_chat": ("chat", "#4E8CF7", 80), "empty_contact": ("contact", "#36B37E", 72),
    "empty_group": ("group", "#8C6FF0", 88), "empty_file": ("file", "#F5A623", 64),
    "empty_search": ("search", "#22A6C8", 96), "empty_calendar": ("calendar", "#F27C3A", 76),
    "empty_notice": ("bell", "#E8575B", 60), "empty_favorite": ("star", "#D957A6", 84),
    "empty_network": ("globe", "#5A6B86", 92), "empty_history": ("history", "#3FB39C", 68),
}
FILE_TYPES = {  # file icon type: (label, colour)
    "pdf": ("PDF", "#E5484D"), "word": ("W", "#2F6FE4"), "excel": ("X", "#1F9D55"),
    "ppt": ("P", "#E8733A"), "txt": ("TXT", "#6B7785"), "zip": ("ZIP", "#C9962B"),
    "rar": ("RAR", "#8E5CC7"), "image": ("IMG", "#23A3B8"), "video": ("VID", "#7B61FF"),
    "audio": ("MP3", "#E0508D"), "code": ("</>", "#3B4A5E"), "apk": ("APK", "#3DB36B"),
    "exe": ("EXE", "#4A5568"), "psd": ("PS", "#2C7BE5"), "ai": ("AI", "#F08C00"),
    "html": ("WEB", "#E4572E"), "folder": ("DIR", "#F2B33D"), "link": ("URL", "#3A8DDE"),
    "unknown": ("?", "#9AA4B2"),
}
BUTTONS = {  # family: (background per state, glyph or None)
    "primary": (["#2B7BF6", "#4B90F8", "#1A5FD0", "#A9C8FB"], None),
    "secondary": (["#FFFFFF", "#F2F5FA", "#E4E9F1", "#F7F8FA"], None),
    "danger": (["#E8575B", "#EE7A7D", "#CC3E42", "#F4B5B7"], None),
    "text": (["#FFFFFF", "#EEF4FE", "#DCE8FD", "#FFFFFF"], None),
    "close": (["#FFFFFF", "#E8575B", "#CC3E42", "#FFFFFF"], "close"),
    "minimize": (["#FFFFFF", "#E9ECF1", "#DCE0E7", "#FFFFFF"], "minimize"),
    "maximize": (["#FFFFFF", "#E9ECF1", "#DCE0E7", "#FFFFFF"], "maximize"),
    "restore": (["#FFFFFF", "#E9ECF1", "#DCE0E7", "#FFFFFF"], "restore"),
    "more": (["#FFFFFF", "#E9ECF1", "#DCE0E7", "#FFFFFF"], "more"),
}
TOOLBAR = ["rect", "ellipse", "arrow_up", "pen", "mosaic", "text", "undo", "redo"]
CALENDAR_ICONS = {  # name: (glyph, badge)
    "add_event": ("calendar", "add"), "alarm": ("bell", None), "all_day": ("clock", "check"),
    "arrow_down": ("chevron_down", None), "arrow_left": ("chevron_left", None),
    "arrow_right": ("chevron_right", None), "attachment": ("attachment", None),
    "birthday": ("gift", None), "busy": ("clock", "minus"), "cancel_event": ("calendar", "close"),
    "check": ("check", None), "close": ("close", None), "copy_link": ("link", "add"),
    "date": ("calendar", None), "day_view": ("rect", None), "delete": ("delete", None),
    "description": ("list", None), "edit": ("edit", None), "event_dot": ("dot", None),
    "filter": ("filter", None), "free": ("calendar", "check"), "guest": ("contact", None),
    "guest_accept": ("contact", "check"), "guest_decline": ("contact", "close"),
    "guest_pending": ("contact", "more"), "holiday": ("flag", None), "invite": ("mail", "add"),
    "list_view": ("list", "dot"), "location": ("location", None), "meeting_room": ("door", None),
    "month_view": ("grid", None), "more": ("more", None), "new_meeting": ("video", "add"),
    "next_month": ("arrow_right", None), "notify": ("bell", "dot"), "online_meeting": ("video", None),
    "organizer": ("contact", "star"), "prev_month": ("arrow_left", None), "private": ("lock", None),
    "public": ("globe", None), "reminder": ("bell", "clock"), "repeat": ("repeat", None),
    "reply": ("forward", None), "search": ("search", None), "setting": ("setting", None),
    "share": ("share", None), "sync": ("sync", None), "tentative": ("help", None),
    "time": ("clock", None), "timezone": ("globe", "clock"), "today": ("calendar", "dot"),
    "video_meeting": ("camera", None), "week_view": ("grid", "minus"), "workday": ("page", None),
}
ATTACHMENT_TYPES = {
    "pdf": "#E5484D", "doc": "#2F6FE4", "docx": "#2F6FE4", "xls": "#1F9D55", "xlsx": "#1F9D55",
    "csv": "#2E8B57", "ppt": "#E8733A", "pptx": "#E8733A", "txt": "#6B7785", "md": "#4A5568",
    "rtf": "#5B6B8C", "zip": "#C9962B", "rar": "#8E5CC7", "7z": "#A0722B", "jpg": "#23A3B8",
    "png": "#1E90A8", "gif": "#2BB0A0", "bmp": "#3A9FC0", "svg": "#F08C00", "mp3": "#E0508D",
    "wav": "#C9447E", "mp4": "#7B61FF", "mov": "#6A52E0", "avi": "#8A70F0", "html": "#E4572E",
    "xml": "#D46B2E", "json": "#3B4A5E", "apk": "#3DB36B", "exe": "#4A5568", "dmg": "#707A8A",
    "psd": "#2C7BE5", "unknown": "#9AA4B2",
}
SOURCE_ICONS = {  # source: (glyph, colour)
    "zefo": ("chat", "#2B7BF6"), "outlook": ("mail", "#0F6CBD"), "exchange": ("sync", "#1B5FAA"),
    "google": ("calendar", "#34A853"), "ical": ("calendar", "#E8575B"), "caldav": ("globe", "#5A6B86"),
    "meeting": ("video", "#7B61FF"), "approval": ("check", "#36B37E"), "task": ("list", "#F5A623"),
    "birthday": ("gift", "#D957A6"), "holiday": ("flag", "#E4572E"), "shared": ("share", "#22A6C8"),
    "personal": ("contact", "#4E8CF7"), "imported": ("download", "#707A8A"),
}
CAPTURE_ICONS = {  # capture editor tools: (glyph, badge)
    "arrow_shot_solid": ("arrow_right", None), "arrow_shot_stroke": ("arrow_left", None),
    "arrow_up_right": ("forward", None), "bold": ("bold", None), "box_select": ("box_select", None),
    "check": ("check", None), "close": ("close", None), "download": ("download", None),
    "ellipse": ("ellipse", None), "fill": ("fill", None), "mosaic": ("mosaic", None),
    "pin": ("pin", None), "pin_soild": ("pin", "dot"), "rectangle": ("rect", None),
    "redo": ("redo", None), "rename": ("edit", "text"), "to_text": ("text", None),
    "to_text_cancel": ("text", "close"), "undo": ("undo", None),
}


def brand_canvas(size, colour="#2B7BF6"):
    """The Zefo mark: a blue rounded square with a white Z."""
    s = size / 32
    canvas = Canvas(size, size).rect(1 * s, 1 * s, 31 * s, 31 * s, rgb(colour), 7 * s)
    white = rgb("#FFFFFF")
    canvas.rect(9 * s, 8 * s, 23 * s, 11 * s, white).rect(9 * s, 21 * s, 23 * s, 24 * s, white)
    return canvas.line(22 * s, 10 * s, 10 * s, 22 * s, 3.2 * s, white)


def raster_pictures():
    """The PNG pictures at the top of the image folder."""
    blue, grey, white, light = rgb("#2B7BF6"), rgb("#9AA4B2"), rgb("#FFFFFF"), rgb("#EEF1F5")
    pictures = {
        "tray_icon.png": brand_canvas(32),
        "tray_icon_gray.png": brand_canvas(32, "#9AA4B2"),
        "tray_icon_message.png": brand_canvas(32).circle(26, 6, 5.5, rgb("#E8575B")),
        "tray_icon_small.png": brand_canvas(16),
        "about_logo.png": brand_canvas(96),
        "default_head.png": Canvas(64, 64).circle(32, 32, 32, rgb("#4E8CF7")).circle(32, 25, 10, white)
        .rect(14, 40, 50, 64, white, 14).circle(32, 32, 32, (0, 0, 0, 0), 32),
        "default_group_head.png": Canvas(64, 64).rect(0, 0, 64, 64, rgb("#36B37E"), 12)
        .circle(24, 26, 8, white).circle(42, 28, 6.5, white).rect(10, 38, 38, 56, white, 9),
        "image_load_failed.png": Canvas(120, 90, light).rect(40, 25, 80, 60, grey, 4)
        .line(44, 56, 76, 29, 4, light),
        "image_loading.png": Canvas(120, 90, light).circle(60, 45, 16, grey, 12)
        .circle(60, 45, 16, light, 0).circle(60, 45, 16, blue, 12).rect(44, 45, 76, 62, light),
        "video_cover_default.png": Canvas(160, 90, rgb("#2D3440")).circle(80, 45, 20, (255, 255, 255, 200)),
        "qrcode_placeholder.png": Canvas(120, 120, white).rect(8, 8, 40, 40, rgb("#1F2329"))
        .rect(80, 8, 112, 40, rgb("#1F2329")).rect(8, 80, 40, 112, rgb("#1F2329"))
        .rect(16, 16, 32, 32, white).rect(88, 16, 104, 32, white).rect(16, 88, 32, 104, white),
        "login_banner.png": Canvas(280, 120, rgb("#EAF2FE")).circle(60, 120, 70, rgb("#D3E3FC"))
        .circle(240, 10, 50, rgb("#DCE8FD")).rect(120, 40, 152, 72, blue, 7),
        "network_offline.png": Canvas(48, 48).circle(24, 24, 22, rgb("#F3B13B"))
        .rect(21.5, 11, 26.5, 29, white, 2).circle(24, 35, 3, white),
        "message_failed.png": Canvas(16, 16).circle(8, 8, 8, rgb("#E8575B")).rect(7, 3, 9, 10, white)
        .rect(7, 11.5, 9, 13.5, white),
        "drag_file_hint.png": Canvas(200, 120, rgb("#F5F8FC")).rect(60, 20, 140, 100, rgb("#D5DAE1"), 8)
        .rect(64, 24, 136, 96, rgb("#F5F8FC"), 6).line(100, 38, 100, 76, 5, blue).line(86, 62, 100, 76, 5, blue)
        .line(114, 62, 100, 76, 5, blue),
        "window_shadow.png": Canvas(24, 24).rect(0, 0, 24, 24, (0, 0, 0, 24), 10)
        .rect(3, 3, 21, 21, (0, 0, 0, 48), 7),
    }
    return {name: png_bytes(canvas) for name, canvas in pictures.items()}


def file_icon_png(label, colour):
    """A 40x40 page in the type's colour; the label is suggested by a few white bars."""
    canvas = Canvas(40, 40).rect(7, 3, 33, 37, rgb(colour), 3).rect(24, 3, 33, 12, rgb(colour, 140), 2)
    white = rgb("#FFFFFF")
    for i, ch in enumerate(label[:3]):
        height = 4 + (ord(ch) % 7)
        canvas.rect(11 + 7 * i, 30 - height, 15 + 7 * i, 30, white, 1)
    return png_bytes(canvas)


def search_empty_png():
    canvas = Canvas(160, 120, rgb("#FFFFFF")).rect(50, 20, 110, 92, rgb("#E3E7ED"), 6)
    canvas.rect(54, 24, 106, 88, rgb("#FFFFFF"), 4)
    for row in range(4):
        canvas.rect(62, 34 + 12 * row, 98 - 8 * (row % 2), 38 + 12 * row, rgb("#E3E7ED"), 2)
    return png_bytes(canvas.circle(104, 86, 14, rgb("#B9C2CF"), 10).line(114, 96, 124, 106, 5, rgb("#B9C2CF")))


def sync_loading_gif():
    """Eight 16x16 frames of a turning three-quarter ring on transparent white (colour 0)."""

    def colour(x, y, step):
        dx, dy = x + 0.5 - 8, y + 0.5 - 8
        if not 4.0 <= math.hypot(dx, dy) <= 7.0:
            return 0
        return 1 if (math.degrees(math.atan2(dy, dx)) - 45 * step) % 360 < 270 else 2

    frames = []
    for step in range(8):
        frame = Image.new("P", (16, 16))
        frame.putpalette([255, 255, 255, 43, 123, 246, 227, 231, 237])
        frame.putdata([colour(x, y, step) for y in range(16) for x in range(16)])
        frames.append(frame)
    return encoded(frames[0], "GIF", save_all=True, append_images=frames[1:], duration=100, loop=0,
                   disposal=2, transparency=0)


def image_set():
    """Returns {path below the resource folder: bytes} for all 489 pictures."""
    files = {}

    def put(path, data):
        assert path not in files, path
        files[path] = data.encode() if isinstance(data, str) else data

    for name in STATE_ICONS:
        for state, colour in STATES.items():
            put(f"images/{name}_{state}.svg", icon(name, colour))
    for i, colour in enumerate(AVATAR_COLOURS, 1):
        put(f"images/default_avatar_{i}.svg", avatar(colour, "contact", "round"))
    for i, colour in enumerate(AVATAR_COLOURS[:4], 1):
        put(f"images/default_group_avatar_{i}.svg", avatar(colour, "group", "square"))
    for name, (glyph, colour) in {"bot": ("chat", "#22A6C8"), "app": ("grid", "#5A6B86"),
                                  "file_helper": ("folder", "#F5A623"),
                                  "notice": ("bell", "#E8575B")}.items():
        put(f"images/default_{name}_avatar.svg", avatar(colour, glyph, "square"))
    for name, (glyph, colour, width) in EMPTY_STATES.items():
        put(f"images/{name}.svg", empty_state(glyph, colour, width))
    put("images/logo_zefo.svg", tile("chat", "#2B7BF6", size=48))
    put("images/logo_zefo_white.svg", tile("chat", "#FFFFFF", "#2B7BF6", size=48))
    for status, colour in {"online": "#36B37E", "busy": "#E8575B", "away": "#F5A623",
                           "offline": "#9AA4B2"}.items():
        put(f"images/status_{status}.svg",
            svg(f'  <circle cx="6" cy="6" r="5" fill="{colour}" stroke="#FFFFFF" stroke-width="1.5"/>\n', 12, 12))
    put("images/checkbox_checked.svg", svg('  <rect x="1" y="1" width="14" height="14" rx="3" fill="#2B7BF6"/>\n'
                                          + path("M4.5 8.2l2.4 2.4 4.6-5", "#FFFFFF", 1.8), 16, 16))
    put("images/checkbox_unchecked.svg", svg('  <rect x="1.5" y="1.5" width="13" height="13" rx="2.5" '
                                            'fill="#FFFFFF" stroke="#C0C4CC"/>\n', 16, 16))
    put("images/radio_checked.svg", svg('  <circle cx="8" cy="8" r="7" fill="#2B7BF6"/>\n'
                                       '  <circle cx="8" cy="8" r="3" fill="#FFFFFF"/>\n', 16, 16))
    put("images/radio_unchecked.svg", svg('  <circle cx="8" cy="8" r="6.5" fill="#FFFFFF" stroke="#C0C4CC"/>\n',
                                         16, 16))
    for name, data in raster_pictures().items():
        put(f"images/{name}", data)
    put("images/Zefo.ico", ico_bytes([brand_canvas(16), brand_canvas(32), brand_canvas(48)]))

    for i in range(1, 9):  # a plus that grows out of a dot
        r = 2 + 1.25 * i
        body = f'  <circle cx="12" cy="12" r="{r:g}" fill="#2B7BF6" fill-opacity="{0.2 + 0.1 * i:.1f}"/>\n'
        body += path(f"M12 {12 - r / 2:g}v{r:g}M{12 - r / 2:g} 12h{r:g}", "#FFFFFF", 1.2 + 0.1 * i)
        put(f"images/gif/add_{i}.svg", svg(body))
    for kind, (label, colour) in FILE_TYPES.items():
        put(f"images/fileicon/icon_file_{kind}.png", file_icon_png(label, colour))
    put("images/label/language_icon.svg", icon("globe", "#5C6370", size=16))
    put("images/label/loading.svg", spinner(-90, "#2B7BF6"))
    put("images/label/loading_failed.svg", icon("refresh", "#E8575B", "close", "#E8575B", size=16))
    for family, (backgrounds, glyph) in BUTTONS.items():
        for (state, _), background in zip(STATES.items(), backgrounds):
            stroke = {"secondary": "#D5DAE1", "text": "none"}.get(family, background)
            body = f'  <rect x=".5" y=".5" width="79" height="31" rx="4" fill="{background}" stroke="{stroke}"/>\n'
            light = family in ("primary", "danger") or background in ("#E8575B", "#CC3E42")
            fg = "#FFFFFF" if light else STATES[state]
            if glyph:
                body += path(GLYPHS[glyph], fg, 1.4).replace("<path", '<path transform="translate(34 10) scale(.5)"')
            else:  # a bar where the caption goes
                body += f'  <rect x="24" y="14" width="32" height="4" rx="2" fill="{fg}"/>\n'
            put(f"images/button/button_{family}_{state}.svg",
                svg(body, 80, 80, 32))
    for i, glyph in enumerate(TOOLBAR, 1):
        put(f"images/toobar/{i}.svg", icon(glyph, "#3D4757", width=1.5))
    put("images/toobar/close.svg", icon("close", "#3D4757", width=1.5))
    put("images/toobar/next_page.svg", icon("chevron_right", "#3D4757", width=1.5))
    put("images/toobar/pre_page.svg", icon("chevron_left", "#3D4757", width=1.5))
    put("images/business/search/arrow_line_right.svg", icon("arrow_right", "#8A94A3", size=16))
    put("images/business/search/bk_nofile.png", search_empty_png())
    put("images/business/search/session_msg_history_icon.svg", icon("history", "#2B7BF6", "chat"))
    put("images/business/search/sync_loading.gif", sync_loading_gif())
    for name, (glyph, badge) in CALENDAR_ICONS.items():
        put(f"images/business/calendar/{name}.svg", icon(glyph, "#4A5568", badge, "#2B7BF6", size=20))
    for kind, colour in ATTACHMENT_TYPES.items():
        put(f"images/business/calendar/attachment_icon/{kind}.svg", document(kind, colour))
    for i in range(24):
        put(f"images/business/calendar/loading/loading_{i + 1:02d}.svg", spinner(15 * i - 90, "#F27C3A"))
    for name, (glyph, colour) in SOURCE_ICONS.items():
        put(f"images/business/calendar/source_icon/{name}.svg", tile(glyph, colour, size=16))
    for name, (glyph, badge) in CAPTURE_ICONS.items():
        fill = "#2B7BF6" if name.endswith("_solid") or name.endswith("_soild") else None
        picture = icon(glyph, "#FFFFFF", badge, "#2B7BF6", size=20, width=1.5)
        if fill:
            picture = picture.replace('fill="none"', f'fill="{fill}"', 1)
        put(f"images/business/capture/{name}.svg", picture)
    return files


# ---------------------------------------------------------------------------------------------
# The translation table
# ---------------------------------------------------------------------------------------------

# The capture editor's and the pinned-image window's rows, exactly as the programs expect them.
CAPTURE_ROWS = [
    ("TRANS_SCREEN_SHOTCUT", "屏幕截图", "屏幕截图"),
    ("TRANS_SCREENSHOT_RECT_AND_OVAL", "Rectangle/Oval", "矩形/椭圆"),
    ("TRANS_SCREENSHOT_RECT", "Rectangle", "矩形"),
    ("TRANS_SCREENSHOT_OVAL", "Oval", "椭圆"),
    ("TRANS_SCREENSHOT_ARROW", "Arrow", "箭头"),
    ("TRANS_SCREENSHOT_BRUSH", "Brush", "画笔"),
    ("TRANS_SCREENSHOT_MOSAIC", "Mosaic", "马赛克"),
    ("TRANS_SCREENSHOT_TEXT", "Text", "文字"),
    ("TRANS_SCREENSHOT_UNDO", "Undo(Ctrl+Z)", "撤销(Ctrl+Z)"),
    ("TRANS_SCREENSHOT_REDO", "Redo(Ctrl+Shift+Z)", "重做(Ctrl+Shift+Z)"),
    ("TRANS_SCREENSHOT_PIN", "Pin to screen(Ctrl+T)", "钉至屏幕(Ctrl+T)"),
    ("TRANS_SCREENSHOT_SAVE", "Save", "另存为"),
    ("TRANS_SCREENSHOT_CANCEL", "Quit(Esc)", "取消(Esc)"),
    ("TRANS_SCREENSHOT_DONE", "Done(Enter)", "完成(Enter)"),
    ("TRANS_SCREENSHOT_TOOL_SIZE", "%1px(Roller)", "%1px(滚轮)"),
    ("TRANS_SCREENSHOT_TEXT_SIZE", "Font scale(Roller)", "文字大小（滚轮）"),
    ("TRANS_SCREENSHOT_WHEELGUID_FIRST", "Use the scroll wheel~", "快来试试鼠标滚轮～"),
    ("TRANS_SCREENSHOT_WHEELGUID_SECOND",
     "Use your mouse scroll wheel to adjust line thickness and font sizes",
     "编辑过程中，可以通过鼠标滚轮快速调整画笔粗细或文字大小"),
    ("TRANS_SCREENSHOT_WHEELGUID_SURE", "Got it", "我知道了"),
    ("TRANS_PINFORM_ZOOM", "Zoom", "缩放"),
    ("TRANS_PINFORM_OPACITY", "Opacity", "不透明度"),
    ("TRANS_PINFORM_SAVE_AS", "Save as", "另存为"),
    ("TRANS_PINFORM_CLOSE", "Close", "关闭"),
    ("TRANS_PINFORM_ALL_CLOSE", "Close all", "全部关闭"),
    ("TRANS_PINFORM_ZOOM_TIP", "Scroll to adjust zoom", "滚轮可调整缩放大小"),
    ("TRANS_PINFORM_OPACITY_TIP", "Ctrl+scroll to adjust opacity", "Ctrl+滚轮可调整透明度"),
    ("TRANS_PINFORM_CLOSE_FORM_TIP", "Double click to close pinned image", "双击可以关闭图片"),
    ("TRANS_PINFORM_GUIDE_TIP_CONTENT",
     "You can now open multiple images and pin them to your screen~", "可以将多张图片钉到屏幕上同时查看啦~"),
    ("TRANS_PINFORM_GUIDE_TIP_CAPTURE_CONTENT",
     "You can now pin screenshots to your screen, use hotkey Ctrl+T", "现在支持将截图贴到屏幕上了~快捷键（Ctrl+T） "),
]

# The messenger's other texts, section by section, one row per line: "KEY | English | Chinese".
# An English text "=" repeats the Chinese text (rows not translated yet, or the same in both).
# "@capture" marks where the rows above go. Sections marked "reversed" hold the Chinese text before
# the English one; sections marked "tabs" are indented with tabs instead of spaces.
TEXTS = """
## common
TRANS_OK | OK | 确定
TRANS_CANCEL | Cancel | 取消
TRANS_CONFIRM | Confirm | 确认
TRANS_YES | Yes | 是
TRANS_NO | No | 否
TRANS_SAVE | Save | 保存
TRANS_DELETE | Delete | 删除
TRANS_EDIT | Edit | 编辑
TRANS_COPY | Copy | 复制
TRANS_CUT | Cut | 剪切
TRANS_PASTE | Paste | 粘贴
TRANS_SELECT_ALL | Select all | 全选
TRANS_SEND | Send | 发送
TRANS_RETRY | Retry | 重试
TRANS_CLOSE | Close | 关闭
TRANS_OPEN | Open | 打开
TRANS_BACK | Back | 返回
TRANS_NEXT | Next | 下一步
TRANS_PREVIOUS | Previous | 上一步
TRANS_FINISH | Finish | 完成
TRANS_SKIP | Skip | 跳过
TRANS_ADD | Add | 添加
TRANS_REMOVE | Remove | 移除
TRANS_MORE | More | 更多
TRANS_SEARCH | Search | 搜索
TRANS_SHARE | Share | 分享
TRANS_FORWARD | Forward | 转发
TRANS_REPLY | Reply | 回复
TRANS_REFRESH | Refresh | 刷新
TRANS_DOWNLOAD | Download | 下载
TRANS_UPLOAD | Upload | 上传
TRANS_LOADING | Loading... | 加载中...
TRANS_LOAD_FAILED | Failed to load | 加载失败
TRANS_NO_DATA | No data | 暂无数据
TRANS_VIEW_ALL | View all | 查看全部
TRANS_VIEW_MORE | View more | 查看更多
TRANS_COLLAPSE | Collapse | 收起
TRANS_EXPAND | Expand | 展开
TRANS_SETTINGS | Settings | 设置
TRANS_HELP | Help | 帮助
TRANS_FEEDBACK | Feedback | 意见反馈
TRANS_ABOUT | About | 关于
TRANS_TIPS | Tips | 提示
TRANS_WARNING | Warning | 警告
TRANS_ERROR | Error | 错误
TRANS_SUCCESS | Succeeded | 成功
TRANS_FAILED | Failed | 失败
TRANS_COPIED | Copied | 已复制
TRANS_SAVED | Saved | 已保存
TRANS_DELETED | Deleted | 已删除
TRANS_UNKNOWN | Unknown | 未知
TRANS_NONE | None | 无
TRANS_ALL | All | 全部
TRANS_TODAY | Today | 今天
TRANS_YESTERDAY | Yesterday | 昨天
TRANS_TOMORROW | Tomorrow | 明天
TRANS_JUST_NOW | Just now | 刚刚
TRANS_MINUTES_AGO | %1 minutes ago | %1分钟前

## sign-in
TRANS_LOGIN | Sign in | 登录
TRANS_LOGOUT | Sign out | 退出登录
TRANS_LOGIN_ACCOUNT | Account | 账号
TRANS_LOGIN_PASSWORD | Password | 密码
TRANS_LOGIN_ACCOUNT_HINT | Phone number or email | 手机号或邮箱
TRANS_LOGIN_PASSWORD_HINT | Enter password | 请输入密码
TRANS_LOGIN_REMEMBER_PASSWORD | Remember password | 记住密码
TRANS_LOGIN_AUTO_LOGIN | Sign in automatically | 自动登录
TRANS_LOGIN_FORGOT_PASSWORD | Forgot password? | 忘记密码？
TRANS_LOGIN_REGISTER | Create account | 注册账号
TRANS_LOGIN_BY_QRCODE | Sign in with QR code | 扫码登录
TRANS_LOGIN_BY_PASSWORD | Sign in with password | 密码登录
TRANS_LOGIN_BY_CODE | Sign in with verification code | 验证码登录
TRANS_LOGIN_SCAN_TIP | Scan with Zefo mobile to sign in | 请使用Zefo手机版扫码登录
TRANS_LOGIN_QRCODE_EXPIRED | QR code expired | 二维码已失效
TRANS_LOGIN_QRCODE_REFRESH | QR code expired. Click to refresh | 点击刷新
TRANS_LOGIN_SCANNED | Scanned. Confirm on your phone | 扫描成功，请在手机上确认
TRANS_LOGIN_SEND_CODE | Get code | 获取验证码
TRANS_LOGIN_RESEND_CODE | Resend in %1s | %1秒后重新发送
TRANS_LOGIN_CODE_HINT | Enter verification code | 请输入验证码
TRANS_LOGIN_CODE_SENT | Code sent to %1 | 验证码已发送至%1
TRANS_LOGIN_CODE_WRONG | Wrong verification code | 验证码错误
TRANS_LOGIN_ACCOUNT_EMPTY | Please enter your account | 请输入账号
TRANS_LOGIN_PASSWORD_EMPTY | Please enter your password | 请输入密码
TRANS_LOGIN_PASSWORD_WRONG | Wrong account or password | 账号或密码错误
TRANS_LOGIN_ACCOUNT_LOCKED | Account locked. Try again in %1 minutes | 账号已锁定，请%1分钟后重试
TRANS_LOGIN_ACCOUNT_DISABLED | This account has been disabled | 该账号已被停用
TRANS_LOGIN_NETWORK_ERROR | Network error. Check your connection | 网络异常，请检查网络设置
TRANS_LOGIN_SERVER_ERROR | Server error (%s) | 服务器异常（%s）
TRANS_LOGIN_SIGNING_IN | Signing in... | 正在登录...
TRANS_LOGIN_CANCEL_SIGN_IN | Cancel sign-in | 取消登录
TRANS_Login_Timeout | Sign-in timed out | 登录超时
TRANS_LOGIN_KICKED_OUT | Your account signed in on another device | 你的账号已在其他设备登录
TRANS_LOGIN_SESSION_EXPIRED | Sign-in expired. Please sign in again | 登录已过期，请重新登录
TRANS_LOGIN_SWITCH_ACCOUNT | Switch account | 切换账号
TRANS_LOGIN_ADD_ACCOUNT | Add account | 添加账号
TRANS_LOGIN_REMOVE_ACCOUNT | Remove this account | 移除此账号
TRANS_LOGIN_AGREE_TERMS | I have read and agree to the Terms of Service | 我已阅读并同意服务协议
TRANS_LOGIN_TERMS | Terms of Service | 服务协议
TRANS_LOGIN_PRIVACY | Privacy Policy | 隐私政策
TRANS_LOGIN_AGREE_FIRST | Please agree to the terms first | 请先同意服务协议
TRANS_LOGIN_PROXY | Proxy settings | 代理设置
TRANS_LOGIN_PROXY_HOST | Proxy host | 代理地址
TRANS_LOGIN_PROXY_PORT | Port | 端口
TRANS_LOGIN_PROXY_USER | User name | 用户名
TRANS_LOGIN_PROXY_TEST | Test | 测试
TRANS_LOGIN_PROXY_OK | Proxy works | 代理可用
TRANS_LOGIN_PROXY_FAIL | Cannot reach the proxy | 代理连接失败
TRANS_LOGIN_SERVER_ADDRESS | Server address | 服务器地址
TRANS_LOGIN_ENTERPRISE_CODE | Organization code | 企业代码
TRANS_LOGIN_SELECT_ENTERPRISE | Select an organization | 选择企业
TRANS_LOGIN_NO_ENTERPRISE | You have not joined any organization | 你还未加入任何企业
TRANS_LOGIN_UPDATE_REQUIRED | Please update to the latest version to sign in | 请升级到最新版本后登录
TRANS_LOGIN_LANGUAGE | Language | 语言
TRANS_LOGIN_SET_PASSWORD | Set password | 设置密码
TRANS_LOGIN_NEW_PASSWORD | New password | 新密码
TRANS_LOGIN_CONFIRM_PASSWORD | Confirm password | 确认密码
TRANS_LOGIN_PASSWORD_RULE | 8 to 20 characters with letters and digits | 8-20位，需包含字母和数字
TRANS_LOGIN_PASSWORD_MISMATCH | The two passwords do not match | 两次输入的密码不一致
TRANS_LOGIN_PASSWORD_CHANGED | Password changed. Please sign in again | 密码已修改，请重新登录
TRANS_LOGIN_DEVICE_VERIFY | Verify this device | 验证新设备
LOGIN_WELCOME | Welcome to Zefo | 欢迎使用Zefo
LOGIN_SLOGAN | Work together, anywhere | 随时随地，高效协作
LOGIN_COPYRIGHT | Copyright Zefo. All rights reserved | Zefo 版权所有
LOGIN_VERSION | Version %1 | 版本号 %1

## main window, menus and tray
TRANS_MAIN_MESSAGES | Messages | 消息
TRANS_MAIN_CONTACTS | Contacts | 通讯录
TRANS_MAIN_CALENDAR | Calendar | 日历
TRANS_MAIN_DOCS | Docs | 云文档
TRANS_MAIN_WORKBENCH | Workplace | 工作台
TRANS_MAIN_FAVORITES | Favorites | 收藏
TRANS_MAIN_MEETINGS | Meetings | 会议
TRANS_MAIN_ONLINE | Online | 在线
TRANS_MAIN_BUSY | Busy | 忙碌
TRANS_MAIN_AWAY | Away | 离开
TRANS_MAIN_DO_NOT_DISTURB | Do not disturb | 请勿打扰
TRANS_MAIN_INVISIBLE | Appear offline | 隐身
TRANS_MAIN_OFFLINE | Offline | 离线
TRANS_MAIN_SET_STATUS | Set status | 设置状态
TRANS_MAIN_CUSTOM_STATUS | Custom status | 自定义状态
TRANS_MAIN_MY_PROFILE | My profile | 个人资料
TRANS_MAIN_UNREAD | %1 unread | %1条未读
TRANS_MAIN_RECONNECTING | Reconnecting... | 正在重新连接...
TRANS_MAIN_DISCONNECTED | Connection lost | 网络连接已断开
TRANS_MAIN_NEW_VERSION | New version available | 发现新版本
TRANS_MAIN_UPDATE_NOW | Update now | 立即更新
TRANS_MAIN_UPDATE_LATER | Later | 稍后提醒
TRANS_MAIN_RESTART_TO_UPDATE | Restart to finish the update | 重启以完成更新
TRANS_MAIN_DOWNLOADING_UPDATE | Downloading update %1% | 正在下载更新 %1%
MENU_FILE | File | 文件
MENU_EDIT | Edit | 编辑
MENU_VIEW | View | 视图
MENU_WINDOW | Window | 窗口
MENU_HELP | Help | 帮助
MENU_NEW_CHAT | New chat | 发起聊天
MENU_NEW_GROUP | New group | 创建群组
MENU_ADD_CONTACT | Add contact | 添加联系人
MENU_SCAN | Scan QR code | 扫一扫
MENU_SETTINGS | Settings | 设置
MENU_CHECK_UPDATE | Check for updates | 检查更新
MENU_ABOUT | About Zefo | 关于Zefo
MENU_SIGN_OUT | Sign out | 退出登录
MENU_QUIT | Quit | 退出
MENU_MARK_READ | Mark as read | 标为已读
MENU_MARK_UNREAD | Mark as unread | 标为未读
MENU_PIN_CHAT | Pin to top | 置顶
MENU_UNPIN_CHAT | Unpin | 取消置顶
MENU_MUTE | Mute notifications | 消息免打扰
MENU_UNMUTE | Unmute | 取消免打扰
MENU_HIDE_CHAT | Hide chat | 隐藏会话
MENU_OPEN_IN_WINDOW | Open in separate window | 在独立窗口中打开
MENU_ZOOM_IN | Zoom in | 放大
MENU_ZOOM_OUT | Zoom out | 缩小
MENU_ACTUAL_SIZE | Actual size | 实际大小
MENU_FULL_SCREEN | Full screen | 全屏
MENU_MINIMIZE | Minimize | 最小化
MENU_MAXIMIZE | Maximize | 最大化
MENU_RESTORE | Restore | 还原
TRAY_OPEN | Open Zefo | 打开Zefo
TRAY_QUIT | Quit Zefo | 退出Zefo
TRAY_NEW_MESSAGES | %1 new messages | %1条新消息
TRAY_IGNORE_ALL | Ignore all | 忽略全部
TRAY_VIEW_ALL | View all | 查看全部
TRAY_TOOLTIP | = | Zefo

## chat and messages
TRANS_CHAT_INPUT_HINT | Type a message | 输入消息
TRANS_CHAT_SEND_SHORTCUT | Press Enter to send, Ctrl+Enter for a new line | 按Enter发送，Ctrl+Enter换行
TRANS_CHAT_SEND_SHORTCUT_ALT | Press Ctrl+Enter to send, Enter for a new line | 按Ctrl+Enter发送，Enter换行
TRANS_CHAT_EMOJI | Emoji | 表情
TRANS_CHAT_SEND_FILE | Send file | 发送文件
TRANS_CHAT_SEND_IMAGE | Send image | 发送图片
TRANS_CHAT_SCREENSHOT | Screenshot | 截图
TRANS_CHAT_SCREENSHOT_HIDE_WINDOW | Hide this window while capturing | 截图时隐藏当前窗口
TRANS_CHAT_VOICE_CALL | Voice call | 语音通话
TRANS_CHAT_VIDEO_CALL | Video call | 视频通话
TRANS_CHAT_HISTORY | Chat history | 聊天记录
TRANS_CHAT_MENTION | Mention | 提及
TRANS_CHAT_MENTION_ALL | Everyone | 所有人
TRANS_CHAT_MENTIONED_YOU | [Mentioned you] | [有人@我]
TRANS_CHAT_MENTIONED_ALL | [@Everyone] | [@所有人]
TRANS_CHAT_DRAFT | [Draft] | [草稿]
TRANS_CHAT_TYPING | Typing... | 对方正在输入...
TRANS_CHAT_NEW_MESSAGES_BELOW | %1 new messages | %1条新消息
TRANS_CHAT_BACK_TO_LATEST | Back to latest | 回到最新位置
TRANS_CHAT_LOAD_EARLIER | Load earlier messages | 查看更早的消息
TRANS_CHAT_NO_MORE | No more messages | 没有更多消息了
TRANS_CHAT_EMPTY | No messages yet. Say hello to get started | 暂无消息，打个招呼吧
TRANS_CHAT_START | Start chatting | 开始聊天
TRANS_CHAT_FILE_HELPER | File Transfer | 文件传输助手
TRANS_CHAT_FILE_HELPER_TIP | Send files between your devices | 在你的设备之间传输文件
TRANS_MSG_RECALL | Recall | 撤回
TRANS_MSG_RECALLED_BY_YOU | You recalled a message | 你撤回了一条消息
TRANS_MSG_RECALLED_BY | %1 recalled a message | %1撤回了一条消息
TRANS_MSG_RECALL_TIMEOUT | Messages older than %1 minutes cannot be recalled | 超过%1分钟的消息无法撤回
TRANS_MSG_REEDIT | Re-edit | 重新编辑
TRANS_MSG_QUOTE | Quote | 引用
TRANS_MSG_MULTI_SELECT | Select | 多选
TRANS_MSG_FORWARD_ONE_BY_ONE | Forward one by one | 逐条转发
TRANS_MSG_FORWARD_MERGED | Forward as one | 合并转发
TRANS_MSG_FORWARD_TO | Forward to | 转发给
TRANS_MSG_FORWARDED | Forwarded | 已转发
TRANS_MSG_CHAT_RECORD_OF | Chat history of %1 | %1的聊天记录
TRANS_MSG_ADD_FAVORITE | Add to favorites | 收藏
TRANS_MSG_FAVORITED | Added to favorites | 已收藏
TRANS_MSG_ADD_TO_TODO | = | 设为待办
TRANS_MSG_PIN | = | 置顶消息
TRANS_MSG_UNPIN | = | 取消置顶消息
TRANS_MSG_TRANSLATE | = | 翻译
TRANS_MSG_SHOW_ORIGINAL | = | 显示原文
TRANS_MSG_SEND_FAILED | Failed to send | 发送失败
TRANS_MSG_RESEND | Resend | 重新发送
TRANS_MSG_RESEND_CONFIRM | Resend this message? | 重发该消息？
TRANS_MSG_SENDING | Sending... | 发送中...
TRANS_MSG_READ | Read | 已读
TRANS_MSG_UNREAD | Unread | 未读
TRANS_MSG_READ_COUNT | %1 read | %1人已读
TRANS_MSG_ALL_READ | All read | 全部已读
TRANS_MSG_READ_RECEIPT | Read receipt | 已读回执
TRANS_MSG_TOO_LONG | Message too long. Up to %1 characters | 消息过长，最多%1个字
TRANS_MSG_EMPTY_NOT_ALLOWED | Cannot send an empty message | 不能发送空白消息
TRANS_MSG_BLOCKED | Message was rejected by the recipient | 消息已发出，但被对方拒收了
TRANS_MSG_NOT_FRIEND | %1 is not your contact yet | %1还不是你的联系人
TRANS_MSG_SENSITIVE | The message contains restricted content | 消息包含敏感内容
TRANS_MSG_IMAGE_TOO_LARGE | Images larger than %1 MB cannot be sent | 无法发送超过%1MB的图片
TRANS_MSG_VOICE_PLAYING | Playing | 正在播放
TRANS_MSG_VOICE_TO_TEXT | = | 转文字
TRANS_MSG_VIDEO_PLAY | Play | 播放
TRANS_MSG_SAVE_IMAGE | Save image as | 图片另存为
TRANS_MSG_COPY_IMAGE | Copy image | 复制图片
TRANS_MSG_OPEN_IMAGE | View image | 查看图片
TRANS_MSG_IMAGE_EXPIRED | Image expired or deleted | 图片已过期或已被清理
TRANS_MSG_LINK_PREVIEW | Link preview | 链接预览
TRANS_MSG_OPEN_LINK_TIP | You are about to open an external link: %s | 即将打开外部链接：%s
TRANS_MSG_SYSTEM | System message | 系统消息
TRANS_MSG_TIME_FORMAT_TODAY | Today %1 | 今天 %1
TRANS_MSG_DELETE_CONFIRM | Delete this message? It will only be deleted on this device | 删除后将不会出现在你的消息记录中，确定删除？
TRANS_MSG_CLEAR_HISTORY | Clear chat history | 清空聊天记录
TRANS_MSG_CLEAR_HISTORY_CONFIRM | Clear all messages in this chat? | 确定清空该会话的聊天记录？
TRANS_MSG_VIEW_REPLIES | View replies | 查看回复
TRANS_MSG_URGENT | = | 加急
TRANS_MSG_SCHEDULED | = | 定时发送
TRANS_COPY | Copy | 复制
TRANS_SEND | Send | 发送
TRANS_[IMAGE] | [Image] | [图片]
TRANS_[FILE] | [File] | [文件]
TRANS_[VOICE] | [Voice] | [语音]
TRANS_[VIDEO] | [Video] | [视频]
TRANS_[LINK] | [Link] | [链接]
TRANS_[STICKER] | [Sticker] | [表情]
TRANS_[LOCATION] | [Location] | [位置]
TRANS_[CARD] | [Contact card] | [个人名片]
TRANS_[CHAT_RECORD] | [Chat history] | [聊天记录]
TRANS_Unsupported_Msg | This message type is not supported. Update to view it | 当前版本不支持该消息，请升级后查看
Unknown message type | Unknown message type | 未知消息类型
Copy link | Copy link | 复制链接
Open in browser | Open in browser | 在浏览器中打开
@capture

## contacts
TRANS_CONTACT_TITLE | Contacts | 联系人
TRANS_CONTACT_NEW_FRIENDS | New contacts | 新的联系人
TRANS_CONTACT_MY_GROUPS | My groups | 我的群组
TRANS_CONTACT_ORGANIZATION | Organization | 组织架构
TRANS_CONTACT_EXTERNAL | External contacts | 外部联系人
TRANS_CONTACT_STARRED | Starred contacts | 星标联系人
TRANS_CONTACT_ADD | Add contact | 添加联系人
TRANS_CONTACT_ADD_BY_PHONE | Search by phone number or email | 通过手机号或邮箱搜索
TRANS_CONTACT_ADD_REQUEST | Contact request | 好友申请
TRANS_CONTACT_REQUEST_MESSAGE | Hi, I am %1 | 你好，我是%1
TRANS_CONTACT_REQUEST_SENT | Request sent | 申请已发送
TRANS_CONTACT_ACCEPT | Accept | 接受
TRANS_CONTACT_DECLINE | Decline | 拒绝
TRANS_CONTACT_ACCEPTED | Accepted | 已添加
TRANS_CONTACT_DECLINED | Declined | 已拒绝
TRANS_CONTACT_EXPIRED | Expired | 已过期
TRANS_CONTACT_WAITING | Waiting for approval | 等待验证
TRANS_CONTACT_DELETE | Delete contact | 删除联系人
TRANS_CONTACT_DELETE_CONFIRM | Delete %1 from your contacts? | 确定将%1从联系人中删除？
TRANS_CONTACT_BLOCK | Block | 加入黑名单
TRANS_CONTACT_UNBLOCK | Unblock | 移出黑名单
TRANS_CONTACT_BLOCKED_LIST | Blocked contacts | 黑名单
TRANS_CONTACT_SET_REMARK | Set alias | 设置备注
TRANS_CONTACT_REMARK | Alias | 备注名
TRANS_CONTACT_NAME | Name | 姓名
TRANS_CONTACT_NICKNAME | Nickname | 昵称
TRANS_CONTACT_GENDER | Gender | 性别
TRANS_CONTACT_MALE | Male | 男
TRANS_CONTACT_FEMALE | Female | 女
TRANS_CONTACT_BIRTHDAY | Birthday | 生日
TRANS_CONTACT_MOBILE | Mobile | 手机
TRANS_CONTACT_EMAIL | Email | 邮箱
TRANS_CONTACT_JOB_TITLE | Job title | 职务
TRANS_CONTACT_DEPARTMENT | Department | 部门
TRANS_CONTACT_EMPLOYEE_ID | = | 工号
TRANS_CONTACT_COMPANY | Company | 公司
TRANS_CONTACT_SIGNATURE | Signature | 个性签名
TRANS_CONTACT_SEND_MESSAGE | Send message | 发消息
TRANS_CONTACT_VOICE_CALL | Voice call | 语音通话
TRANS_CONTACT_VIDEO_CALL | Video call | 视频通话
TRANS_CONTACT_SHARE_CARD | Share contact card | 分享名片
TRANS_CONTACT_STAR | Star | 设为星标
TRANS_CONTACT_UNSTAR | Unstar | 取消星标
TRANS_CONTACT_MEMBER_COUNT | %1 people | %1人
TRANS_CONTACT_SELECT | Select contacts | 选择联系人
TRANS_CONTACT_SELECT_LIMIT | Select up to %1 people | 最多选择%1人
TRANS_CONTACT_SEARCH_HINT | Search contacts | 搜索联系人
TRANS_CONTACT_NOT_FOUND | User not found | 未找到该用户
TRANS_CONTACT_ALREADY_ADDED | Already in your contacts | 已是你的联系人
TRANS_CONTACT_CANNOT_ADD_SELF | You cannot add yourself | 不能添加自己为联系人
TRANS_CONTACT_RESIGNED | = | 已离职
TRANS_CONTACT_ON_LEAVE | = | 休假中
TRANS_CONTACT_LEADER | = | 直属上级
TRANS_CONTACT_SUBORDINATES | = | 下属
TRANS_CONTACT_VIEW_ORG | = | 在组织架构中查看
TRANS_CONTACT_INVITE | Invite colleagues | 邀请同事
TRANS_CONTACT_INVITE_LINK | = | 邀请链接已复制
TRANS_DEPARTMENT: | Department: | 部门：
TRANS_PHONE: | Phone: | 电话：

## groups
TRANS_GROUP_CREATE | Create group | 创建群组
TRANS_GROUP_NAME | Group name | 群名称
TRANS_GROUP_NAME_HINT | Name the group | 请输入群名称
TRANS_GROUP_DEFAULT_NAME | %1 and others | %1等人
TRANS_GROUP_AVATAR | Group avatar | 群头像
TRANS_GROUP_NOTICE | Group notice | 群公告
TRANS_GROUP_NOTICE_EMPTY | No notice yet | 暂无群公告
TRANS_GROUP_NOTICE_EDIT | Edit notice | 编辑群公告
TRANS_GROUP_NOTICE_PUBLISHED | %1 published a new notice | %1发布了新的群公告
TRANS_GROUP_MEMBERS | Members | 群成员
TRANS_GROUP_MEMBERS_COUNT | Members (%1) | 群成员（%1）
TRANS_GROUP_ADD_MEMBERS | Add members | 添加成员
TRANS_GROUP_REMOVE_MEMBERS | Remove members | 移除成员
TRANS_GROUP_REMOVE_CONFIRM | Remove %1 from the group? | 确定将%1移出群组？
TRANS_GROUP_OWNER | Owner | 群主
TRANS_GROUP_ADMIN | Admin | 管理员
TRANS_GROUP_MEMBER | Member | 成员
TRANS_GROUP_SET_ADMIN | Make admin | 设为管理员
TRANS_GROUP_UNSET_ADMIN | Remove admin | 取消管理员
TRANS_GROUP_TRANSFER_OWNER | Transfer ownership | 转让群主
TRANS_GROUP_TRANSFER_CONFIRM | Transfer group ownership to %1? | 确定将群主转让给%1？
TRANS_GROUP_TRANSFERRED | %1 is now the group owner | %1已成为新群主
TRANS_GROUP_QUIT | Leave group | 退出群组
TRANS_GROUP_QUIT_CONFIRM | Leave this group? You will no longer receive its messages | 退出后将不再接收此群消息，确定退出？
TRANS_GROUP_DISBAND | Disband group | 解散群组
TRANS_GROUP_DISBAND_CONFIRM | Disband this group? This cannot be undone | 解散后不可恢复，确定解散该群？
TRANS_GROUP_DISBANDED | This group has been disbanded | 该群已被解散
TRANS_GROUP_JOINED | %1 joined the group | %1加入了群组
TRANS_GROUP_INVITED | %1 invited %2 to the group | %1邀请%2加入了群组
TRANS_GROUP_LEFT | %1 left the group | %1退出了群组
TRANS_GROUP_REMOVED | %1 was removed from the group | %1被移出了群组
TRANS_GROUP_YOU_REMOVED | You were removed from this group | 你已被移出该群
TRANS_GROUP_RENAMED | %1 changed the group name to %2 | %1将群名称修改为%2
TRANS_GROUP_MUTE_ALL | Mute all | 全员禁言
TRANS_GROUP_MUTE_ALL_ON | Only the owner and admins can send messages | 全员禁言中，仅群主和管理员可发言
TRANS_GROUP_MUTED_MEMBER | You have been muted | 你已被禁言
TRANS_GROUP_MUTE_MEMBER | Mute member | 禁言成员
TRANS_GROUP_QRCODE | Group QR code | 群二维码
TRANS_GROUP_JOIN_APPROVAL | = | 入群需审批
TRANS_GROUP_JOIN_REQUEST | = | %1申请加入群组
TRANS_GROUP_JOIN_APPROVE | Approve | 同意
TRANS_GROUP_JOIN_REJECT | Reject | 拒绝
TRANS_GROUP_ONLY_ADMIN_INVITE | Only admins can add members | 仅管理员可添加成员
TRANS_GROUP_ONLY_ADMIN_EDIT | Only admins can edit group info | 仅管理员可修改群信息
TRANS_GROUP_ALLOW_AT_ALL | = | 谁可以@所有人
TRANS_GROUP_HISTORY_VISIBLE | = | 新成员可查看历史消息
TRANS_GROUP_MY_NICKNAME | My alias in group | 我在本群的昵称
TRANS_GROUP_SHOW_NICKNAME | Show member aliases | 显示群成员昵称
TRANS_GROUP_SAVE_TO_CONTACTS | Save to contacts | 保存到通讯录
TRANS_GROUP_FILES | Group files | 群文件
TRANS_GROUP_TYPE_DEPARTMENT | = | 部门群
TRANS_GROUP_TYPE_ALL_STAFF | = | 全员群
TRANS_GROUP_TYPE_EXTERNAL | = | 外部群
TRANS_GROUP_EXTERNAL_TIP | = | 该群包含企业外部人员
TRANS_GROUP_SEARCH_MEMBER | Search members | 搜索群成员
TRANS_GROUP_NO_PERMISSION | You do not have permission | 你没有权限进行此操作
TRANS_GROUP_CREATED | Group created | 群组创建成功
TRANS_GROUP_UPGRADE | = | 升级为大群
TRANS_GROUP_INFO | Group info | 群信息
TRANS_GROUP_INTRO | Introduction | 群介绍
TRANS_GROUP_NUMBER: | Group ID: | 群号：
TRANS_MEMBER_COUNT: | Members: | 成员数：

## files
TRANS_FILE_OPEN | Open | 打开
TRANS_FILE_OPEN_FOLDER | Show in folder | 打开文件夹
TRANS_FILE_SAVE_AS | Save as | 另存为
TRANS_FILE_RECEIVE | Receive | 接收
TRANS_FILE_REJECT | Decline | 拒收
TRANS_FILE_RECEIVED | Received | 已接收
TRANS_FILE_SENT | Sent | 已发送
TRANS_FILE_UPLOADING | Uploading %s | 正在上传 %s
TRANS_FILE_DOWNLOADING | Downloading %s | 正在下载 %s
TRANS_FILE_PAUSED | Paused | 已暂停
TRANS_FILE_RESUME | Resume | 继续
TRANS_FILE_PAUSE | Pause | 暂停
TRANS_CANCEL | Cancel | 取消
TRANS_FILE_CANCELED | Canceled | 已取消
TRANS_FILE_FAILED | Transfer failed | 传输失败
TRANS_RETRY | Try again | 重试
TRANS_DELETE | Delete file | 删除文件
TRANS_FILE_EXPIRED | File expired | 文件已过期
TRANS_FILE_NOT_FOUND | The file %s does not exist | 文件%s不存在
TRANS_FILE_MOVED | The file %s has been moved or deleted | 文件%s已被移动或删除
TRANS_FILE_NO_SPACE | Not enough disk space | 磁盘空间不足
TRANS_FILE_TOO_LARGE | The file is larger than %s | 文件大小超过%s
TRANS_FILE_EMPTY | Cannot send an empty file | 不能发送空文件
TRANS_FILE_FOLDER_NOT_SUPPORTED | Folders cannot be sent. Compress them first | 暂不支持发送文件夹，请压缩后发送
TRANS_FILE_VIRUS | = | 该文件可能存在安全风险
TRANS_FILE_SIZE | Size | 大小
TRANS_FILE_TYPE | Type | 类型
TRANS_FILE_SENDER | Sender | 发送者
TRANS_FILE_SENT_TIME | Sent time | 发送时间
TRANS_FILE_ALL | All files | 全部文件
TRANS_FILE_DOCUMENTS | Documents | 文档
TRANS_FILE_IMAGES | Images | 图片
TRANS_FILE_VIDEOS | Videos | 视频
TRANS_FILE_AUDIO | Audio | 音频
TRANS_FILE_OTHERS | Others | 其他
TRANS_FILE_RECENT | Recent files | 最近文件
TRANS_FILE_SEARCH_HINT | Search files | 搜索文件
TRANS_FILE_PREVIEW | Preview | 预览
TRANS_FILE_PREVIEW_NOT_SUPPORTED | Preview is not available for this file | 该文件暂不支持预览
TRANS_FILE_DOWNLOAD_FOLDER | Download folder | 下载目录
TRANS_FILE_CHANGE_FOLDER | Change | 更改
TRANS_FILE_OVERWRITE | %s already exists. Replace it? | %s已存在，是否替换？
TRANS_FILE_RENAME | Rename | 重命名
TRANS_FILE_COPY_PATH | Copy path | 复制路径
TRANS_FILE_SPEED | = | %1/s
TRANS_FILE_COUNT | %1 files | %1个文件
TRANS_FILE_DROP_HERE | Drop files here to send them to the chat | 拖拽文件到此处发送
TRANS_FILE_OFFLINE | = | 离线文件
TRANS_FILE_SAVE_TO_DOCS | = | 保存到云文档
TRANS_FILE_SAVED_TO | Saved to %s | 已保存到%s
TRANS_FILE_UNIT_KB | = | %1 KB
TRANS_FILE_UNIT_MB | = | %1 MB
TRANS_FILE_UNIT_GB | = | %1 GB
TRANS_FILE_PDF | = | PDF
TRANS_FILE_WORD | = | Word
TRANS_FILE_EXCEL | = | Excel
TRANS_FILE_PPT | = | PowerPoint
TRANS_FILE_ZIP | = | ZIP

## search (reversed)
TRANS_SEARCH_HINT | Search contacts, groups and messages | 搜索联系人、群组、聊天记录
TRANS_SEARCH_CONTACTS | Contacts | 联系人
TRANS_SEARCH_GROUPS | Groups | 群组
TRANS_SEARCH_MESSAGES | Messages | 聊天记录
TRANS_SEARCH_FILES | Files | 文件
TRANS_SEARCH_DOCS | Docs | 云文档
TRANS_SEARCH_APPS | Apps | 应用
TRANS_SEARCH_DEPARTMENTS | Departments | 部门
TRANS_SEARCH_ALL | All | 综合
TRANS_SEARCH_NO_RESULT | No results for %1 | 没有找到“%1”相关结果
TRANS_SEARCH_RELATED_MESSAGES | %1 related messages | %1条相关聊天记录
TRANS_SEARCH_MORE_RESULTS | More results | 更多结果
TRANS_SEARCH_HISTORY | Recent searches | 最近搜索
TRANS_SEARCH_CLEAR_HISTORY | Clear | 清除
TRANS_SEARCH_IN_CHAT | Search in this chat | 在当前会话中搜索
TRANS_SEARCH_BY_DATE | By date | 按日期
TRANS_SEARCH_BY_MEMBER | By member | 按群成员
TRANS_SEARCH_BY_TYPE | By type | 按类型
TRANS_SEARCH_SYNCING | Syncing message history... | 正在同步聊天记录...
TRANS_SEARCH_SYNC_DONE | Message history synced | 聊天记录同步完成
TRANS_SEARCH_LOCATE | Show in chat | 定位到聊天位置
TRANS_SEARCH_NO_FILE | No files yet | 暂无文件
TRANS_SEARCH_MATCH_NAME | Name matches | 名称匹配
TRANS_SEARCH_EXTERNAL | Search outside your organization | 搜索企业外部联系人
TRANS_SEARCH_ONLINE | Search online | 网络搜索
TRANS_SEARCH_TIPS | Use spaces to separate keywords | 多个关键词请用空格分隔
TRANS_SEARCH_TIME_RANGE | From %1 to %2 | %1至%2

## settings
TRANS_SETTING_GENERAL | General | 通用
TRANS_SETTING_ACCOUNT | Account and security | 账号与安全
TRANS_SETTING_NOTIFICATIONS | Notifications | 通知
TRANS_SETTING_SHORTCUTS | Shortcuts | 快捷键
TRANS_SETTING_STORAGE | Storage | 存储空间
TRANS_SETTING_PRIVACY | Privacy | 隐私
TRANS_SETTING_ABOUT | About | 关于
TRANS_SETTING_LANGUAGE | Language | 语言
TRANS_SETTING_LANGUAGE_RESTART | The new language takes effect after a restart | 重启后生效
TRANS_SETTING_CHINESE | = | 简体中文
TRANS_SETTING_ENGLISH | = | English
TRANS_SETTING_FOLLOW_SYSTEM | Follow system | 跟随系统
TRANS_SETTING_THEME | Theme | 主题
TRANS_SETTING_THEME_LIGHT | Light | 浅色
TRANS_SETTING_THEME_DARK | Dark | 深色
TRANS_SETTING_FONT_SIZE | Font size | 字体大小
TRANS_SETTING_FONT_SMALL | Small | 小
TRANS_SETTING_FONT_STANDARD | Standard | 标准
TRANS_SETTING_FONT_LARGE | Large | 大
TRANS_SETTING_START_ON_BOOT | Start Zefo when the computer starts | 开机时自动启动
TRANS_SETTING_CLOSE_TO_TRAY | Minimize to tray when closing | 关闭主面板时最小化到托盘
TRANS_SETTING_CLOSE_EXIT | Quit Zefo when the main window is closed | 关闭主面板时退出程序
TRANS_SETTING_SEND_KEY | Send messages with | 发送消息快捷键
TRANS_SETTING_NOTIFY_SOUND | Play a sound for new messages | 新消息提示音
TRANS_SETTING_NOTIFY_BANNER | Show a banner for new messages | 新消息横幅通知
TRANS_SETTING_NOTIFY_PREVIEW | Show message preview | 通知显示消息详情
TRANS_SETTING_NOTIFY_FLASH | Flash the taskbar icon | 任务栏图标闪烁
TRANS_SETTING_NOTIFY_MENTION_ONLY | Notify me only when mentioned | 仅@我时通知
TRANS_SETTING_DND_PERIOD | Do not disturb from %1 to %2 | %1至%2免打扰
TRANS_SETTING_SHORTCUT_SCREENSHOT | Take a screenshot | 截图
TRANS_SETTING_SHORTCUT_OPEN | Show or hide Zefo | 显示/隐藏主窗口
TRANS_SETTING_SHORTCUT_SEARCH | Search | 搜索
TRANS_SETTING_SHORTCUT_CONFLICT | This shortcut is used by another program | 快捷键与其他程序冲突
TRANS_SETTING_SHORTCUT_RESET | Restore defaults | 恢复默认
TRANS_SETTING_SHORTCUT_NONE | Not set | 未设置
TRANS_SETTING_SHORTCUT_PRESS | Press a key combination | 请按下快捷键
TRANS_SETTING_CTRL_ALT_A | = | Ctrl+Alt+A
TRANS_SETTING_ALT_A | = | Alt+A
TRANS_SETTING_CTRL_ENTER | = | Ctrl+Enter
TRANS_SETTING_ENTER | = | Enter
TRANS_SETTING_CACHE_SIZE | Cache: %s | 缓存：%s
TRANS_SETTING_CLEAR_CACHE | Clear cache | 清理缓存
TRANS_SETTING_CLEAR_CACHE_CONFIRM | Clear cached images and files? Chat history is kept | 清理缓存后聊天记录不会丢失，确定清理？
TRANS_SETTING_CACHE_CLEARED | Cache cleared | 缓存已清理
TRANS_SETTING_FILE_LOCATION | File storage location | 文件存储位置
TRANS_SETTING_AUTO_DOWNLOAD | Download files under %1 MB automatically | 自动下载小于%1MB的文件
TRANS_SETTING_CHANGE_PASSWORD | Change password | 修改密码
TRANS_SETTING_BIND_PHONE | Phone number | 绑定手机
TRANS_SETTING_BIND_EMAIL | Email | 绑定邮箱
TRANS_SETTING_DEVICES | = | 登录设备管理
TRANS_SETTING_THIS_DEVICE | = | 本机
TRANS_SETTING_REMOVE_DEVICE | = | 下线该设备
TRANS_SETTING_READ_RECEIPT | = | 显示消息已读状态
TRANS_SETTING_ADD_ME_BY_PHONE | = | 可通过手机号找到我
TRANS_SETTING_ADD_ME_VERIFY | = | 加我为联系人时需要验证
TRANS_SETTING_VERSION | Current version | 当前版本
TRANS_Zefo_Version | Version %1 | 版本 %1
TRANS_SETTING_CHECK_UPDATE | Check for updates | 检查更新
TRANS_SETTING_UP_TO_DATE | You are using the latest version | 已是最新版本
TRANS_SETTING_RELEASE_NOTES | Release notes | 更新日志
TRANS_SETTING_USER_AGREEMENT | User agreement | 用户协议
TRANS_SETTING_OPEN_SOURCE | Open source licenses | 开源许可
TRANS_SETTING_UPLOAD_LOG | Upload logs | 上传日志
TRANS_SETTING_LOG_UPLOADED | Logs uploaded | 日志已上传
TRANS_SETTING_HARDWARE_ACCEL | = | 启用硬件加速
TRANS_SETTING_SPELL_CHECK | Check spelling | 拼写检查
TRANS_SETTING_SAVE_FAILED | Failed to save settings | 设置保存失败
TRANS_OK | OK | 确定

## errors and updates (reversed)
TRNAS_NETWORK_UNAVAILABLE | The network is unavailable | 当前网络不可用
TRNAS_NETWORK_WEAK | Poor network connection | 当前网络信号较弱
TRNAS_NETWORK_PROXY_ERROR | Proxy error: %s | 代理错误：%s
TRNAS_SERVER_BUSY | The server is busy. Try again later | 服务器繁忙，请稍后重试
TRNAS_REQUEST_TIMEOUT | Request timed out | 请求超时
TRNAS_ERROR_CODE | Error code: %s | 错误码：%s
TRNAS_UNKNOWN_ERROR | Unknown error | 未知错误
TRNAS_OPERATION_FAILED | Operation failed: %s | 操作失败：%s
TRNAS_NO_PERMISSION | No permission | 暂无权限
TRNAS_UPDATE_DOWNLOAD_FAILED | Failed to download the update | 更新包下载失败
TRNAS_UPDATE_INSTALL_FAILED | Failed to install the update: %s | 更新安装失败：%s
TRNAS_UPDATE_FORCE | This update is required | 本次更新为强制更新
TRNAS_UPDATE_SIZE | Update size: %s | 更新包大小：%s
TRNAS_CRASH_TITLE | Zefo closed unexpectedly | Zefo意外退出
TRNAS_CRASH_SEND_REPORT | Send crash report | 发送崩溃报告
TRNAS_CRASH_RESTART | Restart Zefo | 重新启动Zefo
TRNAS_DISK_FULL | The disk %s is full | 磁盘%s空间已满
TRNAS_DB_ERROR | Local data is damaged. Restart Zefo to repair it | 本地数据异常，请重启Zefo修复
TRNAS_CLIPBOARD_FAILED | Cannot access the clipboard | 无法访问剪贴板
TRNAS_OPEN_URL_FAILED | Cannot open %s | 无法打开%s
TRNAS_FEATURE_UNAVAILABLE | This feature is not available in your organization | 企业未开通此功能

## calendar (tabs)
CALENDAR_TITLE | = | 日历
CALENDAR_TODAY | = | 今天
CALENDAR_DAY | = | 日
CALENDAR_WEEK | = | 周
CALENDAR_MONTH | = | 月
CALENDAR_YEAR | = | 年
CALENDAR_DAY_VIEW | = | 日视图
CALENDAR_WEEK_VIEW | = | 周视图
CALENDAR_MONTH_VIEW | = | 月视图
CALENDAR_LIST_VIEW | = | 列表视图
CALENDAR_PREV_DAY | = | 前一天
CALENDAR_NEXT_DAY | = | 后一天
CALENDAR_PREV_WEEK | = | 上一周
CALENDAR_NEXT_WEEK | = | 下一周
CALENDAR_PREV_MONTH | = | 上个月
CALENDAR_NEXT_MONTH | = | 下个月
CALENDAR_MONDAY | = | 星期一
CALENDAR_TUESDAY | = | 星期二
CALENDAR_WEDNESDAY | = | 星期三
CALENDAR_THURSDAY | = | 星期四
CALENDAR_FRIDAY | = | 星期五
CALENDAR_SATURDAY | = | 星期六
CALENDAR_SUNDAY | = | 星期日
CALENDAR_MON | = | 周一
CALENDAR_TUE | = | 周二
CALENDAR_WED | = | 周三
CALENDAR_THU | = | 周四
CALENDAR_FRI | = | 周五
CALENDAR_SAT | = | 周六
CALENDAR_SUN | = | 周日
CALENDAR_JANUARY | = | 一月
CALENDAR_FEBRUARY | = | 二月
CALENDAR_MARCH | = | 三月
CALENDAR_APRIL | = | 四月
CALENDAR_MAY | = | 五月
CALENDAR_JUNE | = | 六月
CALENDAR_JULY | = | 七月
CALENDAR_AUGUST | = | 八月
CALENDAR_SEPTEMBER | = | 九月
CALENDAR_OCTOBER | = | 十月
CALENDAR_NOVEMBER | = | 十一月
CALENDAR_DECEMBER | = | 十二月
CALENDAR_NEW_EVENT | = | 新建日程
CALENDAR_EDIT_EVENT | = | 编辑日程
CALENDAR_DELETE_EVENT | = | 删除日程
CALENDAR_DELETE_EVENT_CONFIRM | = | 确定删除该日程？
CALENDAR_DELETE_REPEAT_THIS | = | 仅删除此日程
CALENDAR_DELETE_REPEAT_FOLLOWING | = | 删除此日程及后续日程
CALENDAR_DELETE_REPEAT_ALL | = | 删除所有重复日程
CALENDAR_EVENT_TITLE | = | 日程主题
CALENDAR_EVENT_TITLE_HINT | = | 请输入日程主题
CALENDAR_NO_TITLE | = | （无主题）
CALENDAR_START_TIME | = | 开始时间
CALENDAR_END_TIME | = | 结束时间
CALENDAR_ALL_DAY | = | 全天
CALENDAR_END_BEFORE_START | = | 结束时间不能早于开始时间
CALENDAR_TIMEZONE | = | 时区
CALENDAR_LOCATION | = | 地点
CALENDAR_LOCATION_HINT | = | 添加地点
CALENDAR_MEETING_ROOM | = | 会议室
CALENDAR_BOOK_ROOM | = | 预定会议室
CALENDAR_ROOM_OCCUPIED | = | 该会议室已被占用
CALENDAR_ROOM_CAPACITY | = | 可容纳%1人
CALENDAR_DESCRIPTION | = | 日程描述
CALENDAR_DESCRIPTION_HINT | = | 添加日程描述
CALENDAR_ATTACHMENT | = | 附件
CALENDAR_ADD_ATTACHMENT | = | 添加附件
CALENDAR_GUESTS | = | 参与者
CALENDAR_ADD_GUESTS | = | 添加参与者
CALENDAR_GUEST_COUNT | = | %1位参与者
CALENDAR_ORGANIZER | = | 组织者
CALENDAR_ACCEPTED | = | 已接受
CALENDAR_DECLINED | = | 已拒绝
CALENDAR_TENTATIVE | = | 待定
CALENDAR_NOT_REPLIED | = | 未回复
CALENDAR_ACCEPT | = | 接受
CALENDAR_DECLINE | = | 拒绝
CALENDAR_DECLINE_REASON | = | 拒绝理由（选填）
CALENDAR_REMINDER | = | 提醒
CALENDAR_REMINDER_NONE | = | 不提醒
CALENDAR_REMINDER_AT_START | = | 日程开始时
CALENDAR_REMINDER_FIVE_MINUTES | = | 5分钟前
CALENDAR_REMINDER_FIFTEEN_MINUTES | = | 15分钟前
CALENDAR_REMINDER_THIRTY_MINUTES | = | 30分钟前
CALENDAR_REMINDER_ONE_HOUR | = | 1小时前
CALENDAR_REMINDER_ONE_DAY | = | 1天前
CALENDAR_REMINDER_CUSTOM | = | 自定义提醒
CALENDAR_REMINDER_BEFORE | = | 提前%1分钟
CALENDAR_REPEAT | = | 重复
CALENDAR_REPEAT_NONE | = | 不重复
CALENDAR_REPEAT_DAILY | = | 每天
CALENDAR_REPEAT_WORKDAYS | = | 每个工作日
CALENDAR_REPEAT_WEEKLY | = | 每周
CALENDAR_REPEAT_MONTHLY | = | 每月
CALENDAR_REPEAT_YEARLY | = | 每年
CALENDAR_REPEAT_CUSTOM | = | 自定义重复
CALENDAR_REPEAT_UNTIL | = | 结束重复
CALENDAR_REPEAT_NEVER_END | = | 永不结束
CALENDAR_BUSY | = | 忙碌
CALENDAR_FREE | = | 空闲
CALENDAR_SHOW_AS | = | 显示为
CALENDAR_VISIBILITY | = | 可见范围
CALENDAR_PRIVATE | = | 私密日程
CALENDAR_PUBLIC | = | 公开
CALENDAR_ONLY_BUSY | = | 仅显示忙碌
CALENDAR_VIDEO_MEETING | = | 视频会议
CALENDAR_ADD_VIDEO_MEETING | = | 添加视频会议
CALENDAR_JOIN_MEETING | = | 加入会议
CALENDAR_COPY_MEETING_LINK | = | 复制会议链接
CALENDAR_SAVED | = | 日程已保存
CALENDAR_SEND_INVITE | = | 发送邀请
CALENDAR_NOTIFY_GUESTS | = | 通知参与者
CALENDAR_NOTIFY_GUESTS_CHANGE | = | 是否将修改通知参与者？
CALENDAR_DONT_NOTIFY | = | 不通知
CALENDAR_INVITED_YOU | = | %1邀请你参加日程
CALENDAR_UPDATED_EVENT | = | %1更新了日程
CALENDAR_EVENT_CANCELED | = | 日程已取消
CALENDAR_EVENT_START_SOON | = | 日程即将开始
CALENDAR_EVENT_IN_PROGRESS | = | 进行中
CALENDAR_EVENT_ENDED | = | 已结束
CALENDAR_MY_CALENDARS | = | 我的日历
CALENDAR_SUBSCRIBED | = | 订阅日历
CALENDAR_UNSUBSCRIBE | = | 取消订阅
CALENDAR_SUBSCRIBE_HINT | = | 搜索同事或公共日历
CALENDAR_SHARE | = | 共享日历
CALENDAR_SHARE_PERMISSION | = | 共享权限
CALENDAR_PERMISSION_VIEW_BUSY | = | 仅查看忙闲
CALENDAR_PERMISSION_VIEW_DETAIL | = | 查看日程详情
CALENDAR_PERMISSION_EDIT | = | 可编辑
CALENDAR_CREATE_CALENDAR | = | 创建日历
CALENDAR_CALENDAR_NAME | = | 日历名称
CALENDAR_CALENDAR_COLOR | = | 日历颜色
CALENDAR_DELETE_CALENDAR | = | 删除日历
CALENDAR_IMPORT | = | 导入日历
CALENDAR_IMPORT_OUTLOOK | = | 导入Outlook日历
CALENDAR_SYNC_EXCHANGE | = | 同步Exchange日历
CALENDAR_SYNCING | = | 正在同步...
CALENDAR_SYNC_FAILED | = | 同步失败
CALENDAR_HOLIDAYS | = | 节假日
CALENDAR_WORKDAY | = | 班
CALENDAR_DAY_OFF | = | 休
CALENDAR_WEEK_NUMBER | = | 第%1周
CALENDAR_WEEK_START | = | 每周开始于
CALENDAR_SHOW_WEEKENDS | = | 显示周末
CALENDAR_SHOW_DECLINED | = | 显示已拒绝的日程
CALENDAR_NO_EVENTS | = | 暂无日程
CALENDAR_NO_EVENTS_TODAY | = | 今天没有日程
CALENDAR_MORE_EVENTS | = | 还有%1个
CALENDAR_CONFLICT | = | 与其他日程时间冲突
CALENDAR_FIND_TIME | = | 查找空闲时间
CALENDAR_SETTINGS | = | 日历设置
CALENDAR_SEARCH_HINT | = | 搜索日程
TRANS_CANCEL | = | 取消

## meetings and calls
TRANS_MEETING_TITLE | = | 会议
TRANS_MEETING_START | = | 发起会议
TRANS_MEETING_JOIN | = | 加入会议
TRANS_MEETING_SCHEDULE | = | 预约会议
TRANS_MEETING_ID | = | 会议号
TRANS_MEETING_ID_HINT | = | 请输入会议号
TRANS_MEETING_PASSWORD | = | 会议密码
TRANS_MEETING_TOPIC | = | 会议主题
TRANS_MEETING_HOST | = | 主持人
TRANS_MEETING_COHOST | = | 联席主持人
TRANS_MEETING_PARTICIPANTS | = | 参会者
TRANS_MEETING_INVITE | = | 邀请参会
TRANS_MEETING_COPY_INVITE | = | 复制邀请信息
TRANS_MEETING_MUTE | = | 静音
TRANS_MEETING_UNMUTE | = | 解除静音
TRANS_MEETING_MUTE_ALL | = | 全体静音
TRANS_MEETING_START_VIDEO | = | 开启视频
TRANS_MEETING_STOP_VIDEO | = | 关闭视频
TRANS_MEETING_SHARE_SCREEN | = | 共享屏幕
TRANS_MEETING_STOP_SHARE | = | 停止共享
TRANS_MEETING_RECORD | = | 录制
TRANS_MEETING_STOP_RECORD | = | 停止录制
TRANS_MEETING_RECORDING | = | 录制中
TRANS_MEETING_CHAT | = | 会议聊天
TRANS_MEETING_RAISE_HAND | = | 举手
TRANS_MEETING_LOWER_HAND | = | 放下手
TRANS_MEETING_LEAVE | = | 离开会议
TRANS_MEETING_END | = | 结束会议
TRANS_MEETING_END_CONFIRM | = | 确定结束会议？结束后所有参会者将离开会议
TRANS_MEETING_ENDED | = | 会议已结束
TRANS_MEETING_WAITING_HOST | = | 等待主持人开始会议
TRANS_MEETING_WAITING_ROOM | = | 等候室
TRANS_MEETING_ADMIT | = | 准入
TRANS_MEETING_LOCK | = | 锁定会议
TRANS_MEETING_LOCKED | = | 会议已锁定
TRANS_MEETING_NETWORK_POOR | = | 当前网络较差
TRANS_MEETING_SPEAKER | = | 扬声器
TRANS_MEETING_MICROPHONE | = | 麦克风
TRANS_MEETING_CAMERA | = | 摄像头
TRANS_MEETING_TEST_SPEAKER | = | 检测扬声器
TRANS_MEETING_TEST_MIC | = | 检测麦克风
TRANS_MEETING_NO_CAMERA | = | 未检测到摄像头
TRANS_MEETING_NO_MIC | = | 未检测到麦克风
TRANS_MEETING_VIRTUAL_BG | = | 虚拟背景
TRANS_MEETING_BEAUTY | = | 美颜
TRANS_MEETING_GALLERY_VIEW | = | 宫格视图
TRANS_MEETING_SPEAKER_VIEW | = | 演讲者视图
TRANS_MEETING_DURATION | = | 会议时长
TRANS_MEETING_JOINED | = | %1加入了会议
TRANS_MEETING_LEFT | = | %1离开了会议
TRANS_MEETING_IS_SPEAKING | = | 正在讲话：%1
TRANS_MEETING_CALL_INCOMING | = | 邀请你进行语音通话
TRANS_MEETING_CALL_VIDEO_INCOMING | = | 邀请你进行视频通话
TRANS_MEETING_CALL_ANSWER | = | 接听
TRANS_MEETING_CALL_HANG_UP | = | 挂断
TRANS_MEETING_CALL_NO_ANSWER | = | 对方无应答
TRANS_MEETING_CALL_BUSY | = | 对方忙线中
TRANS_MEETING_CALL_CANCELED | = | 已取消
TRANS_MEETING_CALL_DURATION | = | 通话时长 %1
TRANS_CLOSE | = | 关闭

## docs
TRANS_DOC_TITLE | = | 云文档
TRANS_DOC_NEW | = | 新建
TRANS_DOC_NEW_DOC | = | 新建文档
TRANS_DOC_NEW_SHEET | = | 新建表格
TRANS_DOC_NEW_SLIDES | = | 新建演示文稿
TRANS_DOC_NEW_FOLDER | = | 新建文件夹
TRANS_DOC_UPLOAD_FILE | = | 上传文件
TRANS_DOC_UPLOAD_FOLDER | = | 上传文件夹
TRANS_DOC_MY_SPACE | = | 我的空间
TRANS_DOC_SHARED_WITH_ME | = | 与我共享
TRANS_DOC_RECENT | = | 最近访问
TRANS_DOC_STARRED | = | 星标文件
TRANS_DOC_TRASH | = | 回收站
TRANS_DOC_TRASH_TIP | = | 回收站中的文件将在30天后彻底删除
TRANS_DOC_RESTORE | = | 恢复
TRANS_DOC_DELETE_FOREVER | = | 彻底删除
TRANS_DOC_OWNER | = | 所有者
TRANS_DOC_LAST_MODIFIED | = | 最近修改
TRANS_DOC_MODIFIED_BY | = | %1修改于%2
TRANS_DOC_CREATED_BY | = | 创建者
TRANS_DOC_PERMISSION | = | 权限设置
TRANS_DOC_CAN_VIEW | = | 可阅读
TRANS_DOC_CAN_COMMENT | = | 可评论
TRANS_DOC_CAN_EDIT | = | 可编辑
TRANS_DOC_FULL_ACCESS | = | 可管理
TRANS_DOC_LINK_SHARE | = | 链接分享
TRANS_DOC_LINK_OFF | = | 关闭链接分享
TRANS_DOC_LINK_ORG | = | 企业内获得链接的人可阅读
TRANS_DOC_LINK_ANYONE | = | 互联网上获得链接的人可阅读
TRANS_DOC_COPY_LINK | = | 复制链接
TRANS_DOC_LINK_COPIED | = | 链接已复制
TRANS_DOC_REQUEST_ACCESS | = | 申请权限
TRANS_DOC_NO_ACCESS | = | 你没有该文档的访问权限
TRANS_DOC_MOVE_TO | = | 移动到
TRANS_DOC_COPY_TO | = | 创建副本
TRANS_DOC_EXPORT | = | 导出
TRANS_DOC_EXPORT_AS_PDF | = | 导出为PDF
TRANS_DOC_EXPORT_AS_WORD | = | 导出为Word
TRANS_DOC_HISTORY | = | 历史版本
TRANS_DOC_RESTORE_VERSION | = | 还原此版本
TRANS_DOC_COMMENTS | = | 评论
TRANS_DOC_ADD_COMMENT | = | 添加评论
TRANS_DOC_RESOLVE | = | 解决
TRANS_DOC_EDITING_NOW | = | 正在编辑
TRANS_DOC_OFFLINE_EDIT | = | 离线编辑，联网后自动同步
TRANS_DOC_SAVED | = | 已保存到云端
TRANS_DOC_SAVING | = | 保存中...
TRANS_DOC_STORAGE_FULL | = | 云空间已满
TRANS_DOC_STORAGE_USED | = | 已使用%1，共%2

## workplace, approvals and to-dos
TRANS_APP_WORKBENCH | = | 工作台
TRANS_APP_ALL_APPS | = | 全部应用
TRANS_APP_RECENT | = | 最近使用
TRANS_APP_COMMON | = | 常用应用
TRANS_APP_ADD_COMMON | = | 添加到常用
TRANS_APP_REMOVE_COMMON | = | 从常用中移除
TRANS_APP_SORT | = | 排序
TRANS_APP_OPEN_FAILED | = | 应用打开失败
TRANS_APP_NOT_AVAILABLE | = | 该应用暂不可用
TRANS_APP_NO_PERMISSION | = | 你没有该应用的使用权限
TRANS_APP_ADMIN_CONSOLE | = | 管理后台
TRANS_APP_STORE | = | 应用市场
TRANS_APP_AUTHORIZE | = | 授权
TRANS_APP_AUTHORIZE_TIP | = | 该应用将获取你的姓名、头像和部门信息
TRANS_APP_OPEN_IN_BROWSER | = | 在浏览器中打开
TRANS_APP_BOT | = | 机器人
TRANS_APP_ADD_BOT | = | 添加机器人
TRANS_APPROVAL_TITLE | = | 审批
TRANS_APPROVAL_INITIATE | = | 发起审批
TRANS_APPROVAL_PENDING | = | 待我审批
TRANS_APPROVAL_DONE | = | 我已审批
TRANS_APPROVAL_MINE | = | 我发起的
TRANS_APPROVAL_CC | = | 抄送我的
TRANS_APPROVAL_AGREE | = | 同意
TRANS_APPROVAL_REJECT | = | 拒绝
TRANS_APPROVAL_TRANSFER | = | 转交
TRANS_APPROVAL_WITHDRAW | = | 撤回
TRANS_APPROVAL_URGE | = | 催办
TRANS_APPROVAL_COMMENT | = | 审批意见
TRANS_APPROVAL_STATUS_PROCESSING | = | 审批中
TRANS_APPROVAL_STATUS_PASSED | = | 已通过
TRANS_APPROVAL_STATUS_REJECTED | = | 已拒绝
TRANS_APPROVAL_STATUS_WITHDRAWN | = | 已撤回
TRANS_APPROVAL_LEAVE | = | 请假
TRANS_APPROVAL_EXPENSE | = | 报销
TRANS_APPROVAL_BUSINESS_TRIP | = | 出差
TRANS_APPROVAL_OVERTIME | = | 加班
TRANS_APPROVAL_PURCHASE | = | 采购
TRANS_APPROVAL_WAITING_FOR | = | 等待%1审批
TRANS_TODO_TITLE | = | 待办
TRANS_TODO_NEW | = | 新建待办
TRANS_TODO_DONE | = | 已完成
TRANS_TODO_MARK_DONE | = | 标记为完成
TRANS_TODO_MARK_UNDONE | = | 标记为未完成
TRANS_TODO_DUE | = | 截止时间
TRANS_TODO_OVERDUE | = | 已逾期
TRANS_TODO_ASSIGNEE | = | 负责人
TRANS_TODO_FOLLOWERS | = | 关注人
TRANS_TODO_FROM_MESSAGE | = | 来自消息
TRANS_TODO_EMPTY | = | 暂无待办
TRANS_TODO_DUE_TODAY | = | 今天到期
TRANS_TODO_ASSIGNED_BY | = | %1分配给你

## notices (tabs)
TRANS_NOTICE_TITLE | = | 通知
TRANS_NOTICE_ALL_READ | = | 全部标为已读
TRANS_NOTICE_SYSTEM | = | 系统通知
TRANS_NOTICE_ANNOUNCEMENT | = | 企业公告
TRANS_NOTICE_PUBLISH | = | 发布公告
TRANS_NOTICE_PUBLISHER | = | 发布人
TRANS_NOTICE_PUBLISH_TIME | = | 发布时间
TRANS_NOTICE_READ_STATS | = | 阅读统计
TRANS_NOTICE_CONFIRM_READ | = | 确认已读
TRANS_NOTICE_CONFIRMED | = | 已确认
TRANS_NOTICE_NEED_CONFIRM | = | 需要确认
TRANS_NOTICE_EMPTY | = | 暂无通知
TRANS_NOTICE_BIRTHDAY | = | 今天是%1的生日
TRANS_NOTICE_ANNIVERSARY | = | 入职纪念日
TRANS_NOTICE_WELCOME_NEW | = | 欢迎新同事
TRANS_NOTICE_DEPARTMENT_CHANGE | = | 部门调整通知
TRANS_NOTICE_SECURITY | = | 安全提醒
TRANS_NOTICE_NEW_DEVICE | = | 你的账号在新设备上登录
TRANS_NOTICE_PASSWORD_CHANGED | = | 你的密码已修改
TRANS_NOTICE_EXPIRE_SOON | = | 企业服务即将到期
TRANS_NOTICE_STORAGE_LOW | = | 企业存储空间不足
TRANS_NOTICE_SUBSCRIBE | = | 订阅
TRANS_NOTICE_UNSUBSCRIBE | = | 取消订阅
TRANS_NOTICE_SETTINGS | = | 通知设置
TRANS_NOTICE_MUTE_APP | = | 屏蔽此应用消息
TRANS_NOTICE_VIEW_DETAIL | = | 查看详情
TRANS_NOTICE_EXPIRED | = | 该通知已过期
TRANS_NOTICE_DELETED | = | 该通知已被删除
"""


def table_rows():
    """All rows in file order as (key, english, chinese, reversed, tabs)."""
    rows = []
    flags = ""
    for line in TEXTS.strip().splitlines():
        line = line.strip()
        if not line:
            continue
        if line.startswith("## "):
            flags = line
        elif line == "@capture":
            rows += [(key, english, chinese, False, False) for key, english, chinese in CAPTURE_ROWS]
        else:
            key, english, chinese = (part.strip() for part in line.split(" | "))
            rows.append((key, chinese if english == "=" else english, chinese, "reversed" in flags,
                         "tabs" in flags))
    return rows


def translation_xml(rows):
    """UTF-8 with a byte-order mark, CR LF line ends, one element per line."""
    lines = ['\ufeff<?xml version="1.0" encoding="UTF-8"?>', "<root>"]
    for key, english, chinese, reverse, tabs in rows:
        outer, inner = ("\t", "\t\t") if tabs else ("    ", "        ")
        texts = [("english", english), ("chinese", chinese)]
        lines.append(f"{outer}<translation>")
        lines += [f"{inner}<{name}>{text}</{name}>"
                  for name, text in [("source", key)] + (texts[::-1] if reverse else texts)]
        lines.append(f"{outer}</translation>")
    lines.append("</root>")
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def table_stats(rows):
    plain = re.compile(r"[A-Z]+(_[A-Z]+)*")
    keys = [row[0] for row in rows]
    well_formed = [k for k in keys if plain.fullmatch(k)]
    counts = {}
    for key in keys:
        counts[key] = counts.get(key, 0) + 1
    return {
        "entries": len(rows),
        "reversed": sum(row[3] for row in rows),
        "distinct": len(counts),
        "duplicates": sorted((n, k) for k, n in counts.items() if n > 1),
        "well_formed": len(well_formed),
        "TRANS_": sum(k.startswith("TRANS_") for k in well_formed),
        "TRNAS_": sum(k.startswith("TRNAS_") for k in well_formed),
        "odd": len(keys) - len(well_formed),
        "same_text": sum(row[1] == row[2] for row in rows),
        "%1": sum("%1" in row[1] or "%1" in row[2] for row in rows),
        "%s": sum("%s" in row[1] or "%s" in row[2] for row in rows),
    }


# ---------------------------------------------------------------------------------------------
# Checks and output
# ---------------------------------------------------------------------------------------------

# What rcc does with each entry by default: zlib at level 9, kept where it saves >= 70 per cent.
RCC_LEVEL, RCC_THRESHOLD = 9, 70


def rcc_saving(data):
    compressed = len(zlib.compress(data, RCC_LEVEL)) + 4
    return int(100.0 * (len(data) - compressed) / len(data))


IMAGE_LAYOUT = {  # folder: {kind: count}
    "images": {"svg": 248, "png": 16, "ico": 1}, "images/gif": {"svg": 8},
    "images/fileicon": {"png": 19}, "images/label": {"svg": 3}, "images/button": {"svg": 36},
    "images/toobar": {"svg": 11}, "images/business/search": {"svg": 2, "png": 1, "gif": 1},
    "images/business/calendar": {"svg": 54}, "images/business/calendar/attachment_icon": {"svg": 32},
    "images/business/calendar/loading": {"svg": 24}, "images/business/calendar/source_icon": {"svg": 14},
    "images/business/capture": {"svg": 19},
}
COMPRESSED_IMAGES = {f"images/{name}.svg" for name in EMPTY_STATES} | {"images/Zefo.ico"}


def check_images(images):
    layout = {}
    for name in images:
        folder, file_name = name.rsplit("/", 1)
        kind = file_name.rsplit(".", 1)[1]
        layout.setdefault(folder, {}).setdefault(kind, 0)
        layout[folder][kind] += 1
    assert layout == IMAGE_LAYOUT, layout
    assert len(images) == 489
    assert len(set(images.values())) == len(images), "two pictures are identical"
    for name, data in images.items():
        saving = rcc_saving(data)
        # Keep a margin on both sides so that another zlib build decides the same way.
        if name in COMPRESSED_IMAGES:
            assert saving >= RCC_THRESHOLD + 5, (name, saving)
        else:
            assert saving <= RCC_THRESHOLD - 5, (name, saving)


TABLE_SIZE = 156808
TABLE_STATS = {
    "entries": 939, "reversed": 48, "distinct": 931,
    "duplicates": [(2, "TRANS_CLOSE"), (2, "TRANS_COPY"), (2, "TRANS_DELETE"), (2, "TRANS_OK"),
                   (2, "TRANS_RETRY"), (2, "TRANS_SEND"), (3, "TRANS_CANCEL")],
    "well_formed": 920, "TRANS_": 708, "TRNAS_": 21, "odd": 19, "same_text": 393, "%1": 61, "%s": 17,
}


def check_table(rows, table):
    stats = table_stats(rows)
    assert stats == TABLE_STATS, stats
    for key, english, chinese, _, _ in rows:
        for text in (key, english, chinese):
            assert text and not re.search(r"[&<>\r\n\t]", text), (key, text)
            assert text == text.strip() or text == CAPTURE_ROWS[-1][2], (key, text)
    capture = [row[:3] for row in rows if row[0] in {r[0] for r in CAPTURE_ROWS}]
    assert capture == CAPTURE_ROWS and CAPTURE_ROWS[-1][2].endswith(" ")
    assert len(table) == TABLE_SIZE, len(table)
    assert rcc_saving(table) >= RCC_THRESHOLD + 5, rcc_saving(table)


def qrc(paths):
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', "<qresource>"]
    lines += [f"    <file>{p}</file>" for p in sorted(paths)]
    lines += ["</qresource>", "</RCC>", ""]
    return "\n".join(lines).encode()


def write(folder, files):
    for sub in ("images", "translation"):
        for root, _, names in os.walk(os.path.join(folder, sub)):
            for name in names:
                path = os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
                if path not in files:
                    os.remove(os.path.join(root, name))
    for name, data in files.items():
        target = os.path.join(folder, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write(data)


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "snaphost", "resources")
    images = image_set()
    check_images(images)
    rows = table_rows()
    table = translation_xml(rows)
    check_table(rows, table)
    files = dict(images)
    files["images.qrc"] = qrc(images)
    files["translation/translation.xml"] = table
    files["translation.qrc"] = qrc(["translation/translation.xml"])
    write(folder, files)
    print(f"wrote {len(images)} pictures and {len(rows)} texts ({len(table)} bytes) to {folder}")


if __name__ == "__main__":
    main()
