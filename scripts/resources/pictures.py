"""snapHost's pictures: SVG icons, PNG, one GIF and the application icon, all drawn here.

Every picture comes out the same, byte for byte, on every run: no time stamps, no randomness.
Pillow (Debian's python3-pil) encodes the raster pictures.
"""

import io
import math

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
    """Returns {path below the resource folder: bytes} for every picture."""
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
