#!/usr/bin/env python3
"""snapHost.exe under wine64, driven as the messenger drives it, and its editor as a person meets it.

Runs the installed Windows folder's snapHost.exe on the X server of DISPLAY (scripts/check-windows
starts one of its own), talks to its named pipe through pipeclient.exe (a Windows program relaying
lines between the pipe and this script), shows known content in testwindow.exe, moves the real
pointer and presses real keys with xdotool, and compares the PNGs snapHost writes with that content
pixel by pixel. Prints a line per case and exits non-zero when one fails.
"""
import argparse
import contextlib
import datetime
import json
import os
import queue
import re
import subprocess
import sys
import tempfile
import threading
import time
import traceback

from PIL import Image, ImageChops, ImageGrab

WAIT = 30  # seconds for anything a case waits for; a case never sleeps to let something happen


class Failure(Exception):
    pass


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wait_until(condition, what, limit=WAIT):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise Failure("waited %d s for %s" % (limit, what))


class Lines:
    """The lines a process prints, read on a thread of their own."""

    def __init__(self, stream):
        self.queue = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for raw in stream:
            self.queue.put(raw.decode("utf-8", "replace").rstrip("\r\n"))
        self.queue.put(None)

    def next_matching(self, test, what, limit=WAIT):
        end = time.monotonic() + limit
        while True:
            left = end - time.monotonic()
            try:
                line = self.queue.get(timeout=max(left, 0.01))
            except queue.Empty:
                raise Failure("waited %d s for %s; lines so far: %r" % (limit, what, self.seen[-8:]))
            if line is None:
                raise Failure("the output ended before %s; lines: %r" % (what, self.seen[-8:]))
            self.seen.append(line)
            if test(line):
                return line


class Wine:
    def __init__(self, options):
        self.loader = options.wine
        self.dpi = options.dpi
        self.folder = os.path.join(options.installed, "bin")
        self.tests = os.path.join(options.installed, "tests")
        self.env = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("QT_PLUGIN_PATH", None)
        self.test_env = dict(self.env, WINEPATH=windows_path(self.folder))

    def start(self, program, args, cwd=None, locale=None):
        """snapHost.exe runs as shipped, with nothing in its environment pointing at Qt; the
        test programs find the installed folder's DLLs through their PATH. A locale (a Unix
        one: wine takes the ANSI code page from it) applies to this process only."""
        env = self.env if os.path.dirname(program) == self.folder else self.test_env
        if locale:
            env = dict(env, LC_ALL=locale, LANG=locale)
        return subprocess.Popen([self.loader, program] + args, cwd=cwd or self.folder, env=env,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)


class TestWindow:
    def __init__(self, wine, mode, rect, folder):
        self.expected_path = os.path.join(folder, "expected-%s-%d-%d.png" % ((mode,) + rect[:2]))
        self.process = wine.start(os.path.join(wine.tests, "testwindow.exe"),
                                  [mode] + [str(v) for v in rect] + [windows_path(self.expected_path)])
        self.lines = Lines(self.process.stdout)
        screens = self.lines.next_matching(lambda l: l.startswith("screens "), "the screens")
        self.screens = sorted(tuple(int(v) for v in s.split(",")) for s in screens.split()[1:])
        shown = self.lines.next_matching(lambda l: l.startswith("shown "), "the test window")
        values = [int(v) for v in shown.split()[1:]]
        self.rect, self.dpi = tuple(values[:4]), values[4]
        if self.rect != tuple(rect):
            raise Failure("the test window is at %r, asked for %r" % (self.rect, rect))
        if self.dpi != wine.dpi:
            raise Failure("the test window's logical DPI is %d, expected %d" % (self.dpi, wine.dpi))
        self.expected = Image.open(self.expected_path).convert("RGB")

    def click(self, point):
        """A click on the window at point (desktop); returns once the window has it."""
        xdotool("mousemove", *point, "click", 1)
        self.lines.next_matching(lambda l: l == "pressed %d %d" % tuple(point),
                                 "the test window's press at %r" % (point,))

    def windows_above(self):
        """The visible top-level windows Windows keeps above this one: ((x, y, w, h), topmost)."""
        self.process.stdin.write(b"above\n")
        self.process.stdin.flush()
        above = []
        while True:
            line = self.lines.next_matching(lambda l: l.startswith("above "), "the windows above")
            if line == "above end":
                return above
            values = [int(v) for v in line.split()[1:]]
            above.append((tuple(values[:4]), values[4] == 1))

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(WAIT)
            except subprocess.TimeoutExpired:
                self.process.kill()


class Host:
    """snapHost.exe and a connection to its pipe."""

    started = 0

    def __init__(self, wine, folder, language="1", suffix="", logs="logs", locale=None):
        # A pipe of its own: a snapHost that a failed case left behind answers no later case.
        Host.started += 1
        self.suffix = "_wine%d_%d%s" % (os.getpid(), Host.started, suffix)
        self.logs = os.path.join(folder, logs) + "/"
        os.makedirs(self.logs)
        self.process = wine.start(os.path.join(wine.folder, "snapHost.exe"),
                                  [self.suffix, language, windows_path(self.logs) + "\\"],
                                  cwd=folder, locale=locale)
        self.client = wine.start(os.path.join(wine.tests, "pipeclient.exe"),
                                 ["capture_server" + self.suffix], locale=locale)
        self.replies = Lines(self.client.stdout)
        try:
            self.replies.next_matching(lambda l: l == "connected", "the pipe's connection")
        except Failure:
            self.stop()
            raise

    def send(self, method, param=""):
        line = json.dumps({"method": method, "param": param}, ensure_ascii=False,
                          separators=(",", ":"))
        self.client.stdin.write(line.encode("utf-8") + b"\n")
        self.client.stdin.flush()

    def reply(self, method, what=None, limit=WAIT):
        line = self.replies.next_matching(lambda l: ('"method":"%s"' % method) in l,
                                          what or "a %s reply" % method, limit)
        return json.loads(line)["param"]

    def track(self, text):
        self.replies.next_matching(lambda l: l == '{"method":"userTrack","param":"%s"}' % text,
                                   "userTrack %s" % text)

    def capture(self, path, kind):
        self.send("capture", {"cappath": windows_path(path), "captype": kind, "capsid": "s1",
                              "capsessiontype": "0"})

    def log_lines(self):
        day = datetime.date.today().strftime("%Y%m%d")
        try:
            with open(self.logs + "zefo_capture_%s.log" % day, encoding="utf-8") as f:
                return f.read().split("\n")
        except FileNotFoundError:
            return []

    def log_shows(self, pattern):
        expression = re.compile(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d" + pattern + r"\Z")
        return wait_until(lambda: any(expression.match(l) for l in self.log_lines()),
                          "the log line %r" % pattern)

    def end(self):
        """Kills snapHost with the command; returns its exit code."""
        try:
            self.send("kill")
            return self.process.wait(WAIT)
        except (OSError, subprocess.TimeoutExpired) as problem:
            raise Failure("kill did not end snapHost: %r" % problem)
        finally:
            self.stop()

    def stop(self):
        """Ends whatever of snapHost and the relay still runs."""
        try:
            self.client.stdin.close()
        except OSError:
            pass
        for process in (self.process, self.client):
            if process.poll() is None:
                process.kill()
                process.wait()


@contextlib.contextmanager
def running(host):
    """The host for the block; killed with the command after it, which must end it with exit
    code 0, or stopped after a failure inside it, so that the failure is what the case reports."""
    try:
        yield host
    except Failure as problem:
        host.stop()
        lines = [line for line in host.log_lines() if line]
        raise Failure("%s\n       snapHost's log ends with: %r" % (problem, lines[-10:]))
    except BaseException:
        host.stop()
        raise
    code = host.end()
    if code != 0:
        raise Failure("kill: exit code %d" % code)


@contextlib.contextmanager
def window_and_host(wine, folder, mode, rect):
    """A test window of the mode at rect and snapHost beside it, both ended after the block."""
    window = TestWindow(wine, mode, rect, folder)
    try:
        with running(Host(wine, folder)) as host:
            yield window, host
    finally:
        window.close()


def xdotool(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def same_pixels(path, expected, box):
    """The PNG at path against expected (a PIL image) placed at box's top-left."""
    if not os.path.exists(path):
        raise Failure("no PNG at %s" % path)
    picture = Image.open(path).convert("RGB")
    if picture.size != expected.size:
        raise Failure("the PNG is %dx%d, expected %dx%d" % (picture.size + expected.size))
    if picture.tobytes() != expected.tobytes():
        for y in range(picture.height):
            for x in range(picture.width):
                if picture.getpixel((x, y)) != expected.getpixel((x, y)):
                    raise Failure("pixel %d,%d (desktop %d,%d) is %r, expected %r" % (
                        x, y, x + box[0], y + box[1], picture.getpixel((x, y)),
                        expected.getpixel((x, y))))


def screen():
    """The X server's root window as a person sees it."""
    return ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")


def drag(start, end, steps=1):
    """The left button pressed at start, the pointer moved to end in steps and released there."""
    moves = []
    for step in range(1, steps + 1):
        moves += ["mousemove"] + [a + (b - a) * step // steps for a, b in zip(start, end)]
    xdotool("mousemove", *start, "mousedown", 1, *moves, "mouseup", 1)


def open_editor(host, path, window):
    """A type "2" capture of path; returns once the editor shows the test window dimmed."""
    host.capture(path, "2")
    host.track("screenshot_editor_open")
    x, y, width, height = window.rect
    shown = window.expected.crop((0, 0, min(width, 32), min(height, 32))).tobytes()
    wait_until(lambda: screen().crop((x, y, x + min(width, 32), y + min(height, 32))).tobytes()
               != shown, "the editor over the test window")


def finish(host, key="Return"):
    """Ends the editor with key; returns the captureOk's param."""
    xdotool("key", key)
    return host.reply("captureOk")


def check_region(param, region):
    """The captureOk of a written capture of region (x, y, width, height, device pixels)."""
    if param.get("ret") != "0":
        raise Failure("the capture failed: %r" % param)
    got = tuple(int(param.get(k, -1)) for k in ("x", "y", "width", "height"))
    if got != tuple(region):
        raise Failure("the capture is %r, expected %r" % (got, tuple(region)))


def window_part(window, region):
    """What the test window shows of region (desktop device pixels)."""
    left, top = region[0] - window.rect[0], region[1] - window.rect[1]
    return window.expected.crop((left, top, left + region[2], top + region[3]))


def with_rectangle(picture, origin, start, end, colour, width):
    """picture (placed at origin) with a rectangle mark's stroke dragged from start to end: an
    even pen on the pixel borders at the ends covers width / 2 pixels on either side of them."""
    marked = picture.copy()
    half = width // 2
    left, right = sorted((start[0], end[0]))
    top, bottom = sorted((start[1], end[1]))
    for y in range(top - half, bottom + half):
        for x in range(left - half, right + half):
            inner = left + half <= x < right - half and top + half <= y < bottom - half
            px, py = x - origin[0], y - origin[1]
            if not inner and 0 <= px < picture.width and 0 <= py < picture.height:
                marked.putpixel((px, py), colour)
    return marked


def desktop_part_of(picture, rect):
    return picture.crop((rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]))


def desktop_part(path, rect):
    return desktop_part_of(Image.open(path).convert("RGB"), rect)


# The cases: each takes (wine, folder) and raises Failure.

def case_arguments_beyond_the_code_page(wine, folder):
    """A suffix and a log folder that the ANSI code page (Chinese, 936) cannot hold."""
    with running(Host(wine, folder, suffix="_截图한", logs="日志 한", locale="zh_CN.UTF-8")) as host:
        host.log_shows(r":void snapHost::startServer\(const QString&\) \d+ snapHost listen OK ")


def case_protocol(wine, folder):
    """keep, a type "1" capture, changeLang, escCapture of an open editor, kill; the log."""
    with window_and_host(wine, folder, "pattern", (100, 120, 300, 200)) as (window, host):
        host.send("keep")
        shot = os.path.join(folder, "desktop.png")
        host.capture(shot, "1")
        param = host.reply("captureOk")
        if param.get("ret") != "0":
            raise Failure("type 1 capture: %r" % param)
        same_pixels_of_part(shot, window)
        host.send("changeLang", "chinese")
        host.log_shows(r":TranslationManager language 0")
        host.capture(os.path.join(folder, "cancelled.png"), "2")
        host.track("screenshot_editor_open")
        host.send("escCapture")
        param = host.reply("captureOk")
        if param.get("ret") != "-4" or os.path.exists(os.path.join(folder, "cancelled.png")):
            raise Failure("escCapture of an open editor: %r" % param)
    for pattern in (r":main enter ", r":set lang start ",
                    r":snapHost::snapHost\(QString, QWidget\*\) \d+ snapHost Init ",
                    r":void snapHost::startServer\(const QString&\) \d+ snapHost listen OK ",
                    r':bool snapHost::dealCmd\(int, QString\) \d+ rec  "\{\\"method\\":\\"keep\\".*',
                    r":rec start capture", r":rec  changeLang", r":rec kill capture"):
        host.log_shows(pattern)


def same_pixels_of_part(shot, window):
    part = desktop_part(shot, window.rect)
    if part.tobytes() != window.expected.tobytes():
        part.save(shot + ".part.png")
        raise Failure("the test window's part of %s differs from its content" % shot)


# The rectangle tool's default style (shotengine/editor/editortoolbar.cpp, marks/mark.h): the
# palette's first colour, the middle size preset, in device pixels.
MARK_COLOUR = (0xF5, 0x22, 0x2D)
MARK_WIDTH = 4


def case_rectangle(wine, folder):
    """A region dragged inside the pattern, a rectangle drawn in it with R, Enter: the region and
    its pixels exact, the rectangle's stroke in the mark's colour."""
    with window_and_host(wine, folder, "pattern", (120, 150, 600, 420)) as (window, host):
        shot = os.path.join(folder, "region.png")
        open_editor(host, shot, window)
        region = (187, 214, 301, 197)
        drag(region[:2], (region[0] + region[2], region[1] + region[3]))
        xdotool("key", "r")
        host.track("screenshot_tool_rectangle")
        start, end = (221, 239), (433, 377)
        drag(start, end)
        param = finish(host)
        check_region(param, region)
        expected = with_rectangle(window_part(window, region), region[:2], start, end,
                                  MARK_COLOUR, MARK_WIDTH)
        same_pixels(shot, expected, region)


def case_escape(wine, folder):
    """Esc in the editor with a region chosen: cancelled, nothing written."""
    with window_and_host(wine, folder, "pattern", (120, 150, 600, 420)) as (window, host):
        shot = os.path.join(folder, "cancelled.png")
        open_editor(host, shot, window)
        drag((200, 200), (400, 350))
        param = finish(host, "Escape")
        if param.get("ret") != "-4" or param.get("error") != "cancelled":
            raise Failure("Esc: %r" % param)
        if os.path.exists(shot):
            raise Failure("Esc wrote %s" % shot)


def case_window_click(wine, folder):
    """A click without a drag inside the pattern window selects that window, exactly."""
    with window_and_host(wine, folder, "pattern", (213, 171, 517, 389)) as (window, host):
        shot = os.path.join(folder, "window.png")
        open_editor(host, shot, window)
        xdotool("mousemove", 400, 300, "click", 1)
        param = finish(host)
        check_region(param, window.rect)
        same_pixels(shot, window.expected, window.rect)


# The pinned window's frame, right outside its picture (shotengine/core/look.h: the accent).
PIN_BORDER = (0x2B, 0x7B, 0xF6)


def case_pin(wine, folder):
    """Ctrl+T pins the region; the pin, dragged over another part of the pattern window, shows on
    top of it, also once that window is raised by a click."""
    with window_and_host(wine, folder, "pattern", (120, 150, 600, 420)) as (window, host):
        shot = os.path.join(folder, "pinned.png")
        open_editor(host, shot, window)
        region = (240, 240, 180, 120)
        drag(region[:2], (region[0] + region[2], region[1] + region[3]))
        param = finish(host, "ctrl+t")
        check_region(param, region)
        if param.get("pinned") is not True:
            raise Failure("Ctrl+T: %r" % param)
        same_pixels(shot, window_part(window, region), region)
        pinned = Image.open(shot).convert("RGB")
        # Dragged up and right, the pin shows its picture over pixels of the window that differ
        # from it. The pointer moves as a hand moves it, in steps that stay on the window.
        moved = (region[0] + 240, region[1] - 60) + region[2:]
        grip = (region[0] + 90, region[1] + 60)
        # The pin's picture is what the window shows there: its frame says it is up.
        border = (region[0] - 1, region[1], 1, region[3])
        wait_until(lambda: set(desktop_part_of(screen(), border).getdata()) == {PIN_BORDER},
                   "the pinned window's frame")
        drag(grip, (grip[0] + 240, grip[1] - 60), steps=24)
        wait_until(lambda: desktop_part_of(screen(), moved).tobytes() == pinned.tobytes(),
                   "the pinned window dragged to %r" % (moved,))
        for step in ("shown", "raised"):
            if step == "raised":
                window.click((200, 500))
            desktop = os.path.join(folder, "desktop-%s.png" % step)
            host.capture(desktop, "1")
            if host.reply("captureOk").get("ret") != "0":
                raise Failure("type 1 capture with the window %s" % step)
            if (moved, True) not in window.windows_above():
                raise Failure("the pin is not kept always on top above the window %s below it: %r"
                              % (step, window.windows_above()))
            if desktop_part(desktop, moved).tobytes() != pinned.tobytes():
                raise Failure("the pin does not show on top of the window %s below it" % step)
            clear = (560, 430, 160, 140)  # the window, clear of the pin, its frame and its hint
            if desktop_part(desktop, clear).tobytes() != window_part(window, clear).tobytes():
                raise Failure("the window %s below the pin does not show" % step)


def colour_mask(picture, colour):
    """255 where picture has exactly colour, 0 elsewhere."""
    difference = ImageChops.difference(picture, Image.new("RGB", picture.size, colour))
    channels = [c.point(lambda v: 255 if v == 0 else 0) for c in difference.split()]
    return ImageChops.multiply(ImageChops.multiply(channels[0], channels[1]), channels[2])


def white_pixels(picture):
    return colour_mask(picture, (255, 255, 255)).histogram()[255]


def edit_distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        previous, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, previous + (ca != cb))
    return row[-1]


# testwindow's text mode (tests/windows/snaphost/testwindow.cpp).
ENGLISH_LINE = "The quick brown fox jumps over"
CHINESE_LINE = "春天来了，花园里的桃花都开了。"


def case_to_text(wine, folder):
    """X reads the selected text window: the English line exactly, the Chinese one nearly; the
    text comes with Done."""
    with window_and_host(wine, folder, "text", (90, 200, 420, 120)) as (window, host):
        shot = os.path.join(folder, "text.png")
        open_editor(host, shot, window)
        region = window.rect
        drag(region[:2], (region[0] + region[2], region[1] + region[3]))
        xdotool("key", "x")
        host.track("screenshot_to_text")
        # The panel opens right of the region; its white text box shows once the text is read.
        beside = (region[0] + region[2] + 1, region[1], 800 - region[0] - region[2], 700)
        wait_until(lambda: white_pixels(desktop_part_of(screen(), beside)) > 5000,
                   "the recognised text's box", limit=90)
        param = finish(host)
        check_region(param, region)
        same_pixels(shot, window.expected, region)
        lines = [l for l in param.get("text", "").split("\n") if l.strip()]
        if not lines or lines[0] != ENGLISH_LINE:
            raise Failure("the English line was read as %r" % param.get("text"))
        chinese = lines[1] if len(lines) > 1 else ""
        errors = edit_distance(chinese, CHINESE_LINE)
        print("     the Chinese line was read as %r: %d wrong" % (chinese, errors), flush=True)
        if errors > 2:
            raise Failure("the Chinese line was read as %r, %d characters wrong" % (chinese, errors))


# The long capture's panel (shotengine/core/look.h, longshot/longcapturepanel.cpp): its background,
# and its buttons' lit text.
PANEL = (32, 34, 40)
LIT = (255, 255, 255)


def auto_scroll_button(region):
    """Where to click "Scroll automatically" on the long capture's panel, found as a person finds
    it: the panel is right of the region, and its buttons are the bands that a column near its
    left edge crosses, from the bottom Cancel, Edit, then this one. None until the panel shows
    with that button lit (it is offered once the first frame is in)."""
    shot = screen()
    left = region[0] + region[2]
    box = colour_mask(desktop_part_of(shot, (left, 0, shot.width - left, shot.height)),
                      PANEL).getbbox()
    if not box:
        return None
    x = left + box[0] + 20
    bands = []
    inside = False
    for y in range(box[3] - 1, box[1] - 1, -1):
        background = shot.getpixel((x, y)) == PANEL
        if not background and not inside:
            bands.append([y, y])
        if not background:
            bands[-1][0] = y
        inside = not background
    if len(bands) < 3:
        return None
    top, bottom = bands[2]
    row = desktop_part_of(shot, (left + box[0], top, box[2] - box[0], bottom - top + 1))
    if not colour_mask(row, LIT).getbbox():
        return None
    return (x, (top + bottom) // 2)


def case_long_capture(wine, folder):
    """L and automatic scrolling (SendInput's wheel steps) stitch the region of a scrolling window
    from the page's first row shown to its last, pixel for pixel; Enter writes it."""
    with window_and_host(wine, folder, "scroll", (100, 100, 400, 400)) as (window, host):
        shot = os.path.join(folder, "long.png")
        open_editor(host, shot, window)
        region = (150, 150, 200, 250)
        drag(region[:2], (region[0] + region[2], region[1] + region[3]))
        xdotool("key", "l")
        button = wait_until(lambda: auto_scroll_button(region), "the panel's automatic scrolling")
        xdotool("mousemove", *button, "click", 1)
        # Each wheel step comes once the frame before it is stitched: a step at the page's end
        # (nothing moves) follows the last frame.
        end = window.expected.height - window.rect[3]
        for _ in range(2):
            window.lines.next_matching(lambda l: l == "scrolled %d" % end, "a step at the end")
        param = finish(host)
        left, top = region[0] - window.rect[0], region[1] - window.rect[1]
        page = window.expected.crop((left, top, left + region[2], end + top + region[3]))
        check_region(param, region[:2] + page.size)
        if param.get("long") is not True:
            raise Failure("the long capture: %r" % param)
        same_pixels(shot, page, region)


def x_monitors():
    """The monitors the X server shows (xrandr), sorted: (x, y, width, height)."""
    listing = subprocess.run(["xrandr", "--listmonitors"], check=True, capture_output=True,
                             text=True).stdout
    found = re.findall(r"^\s*\d+: \S+ (\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+)", listing, re.M)
    return sorted((int(x), int(y), int(w), int(h)) for w, h, x, y in found)


def case_two_monitors(wine, folder):
    """Qt under wine sees every monitor of the X server; a type "1" capture of two monitors, a
    pattern window on each beside the shared edge, is the whole root pixel for pixel, and so is
    a region dragged across that edge."""
    monitors = x_monitors()
    if len(monitors) < 2:
        raise Failure("the X server shows %d monitor(s); this case needs two" % len(monitors))
    windows = []
    try:
        for i, (x, y, width, height) in enumerate(monitors[:2]):
            windows.append(TestWindow(wine, "pattern",
                                      (x + (width - 540 if i == 0 else 40), y + 120, 500, 400),
                                      folder))
        if windows[0].screens != monitors:
            raise Failure("Qt sees the screens %r, the X server %r" % (windows[0].screens,
                                                                        monitors))
        with running(Host(wine, folder)) as host:
            shot = os.path.join(folder, "desktop.png")
            host.capture(shot, "1")
            param = host.reply("captureOk")
            if param.get("ret") != "0":
                raise Failure("type 1 capture: %r" % param)
            for window in windows:
                same_pixels_of_part(shot, window)
            root = screen()
            same_pixels(shot, root, (0, 0))
            edge = monitors[0][0] + monitors[0][2]
            region = (edge - 283, monitors[0][1] + 161, 611, 297)
            shot = os.path.join(folder, "across.png")
            open_editor(host, shot, windows[1])
            drag(region[:2], (region[0] + region[2], region[1] + region[3]))
            check_region(finish(host), region)
            same_pixels(shot, desktop_part_of(root, region), region)
    finally:
        for window in windows:
            window.close()


CASES = [case_protocol, case_arguments_beyond_the_code_page, case_rectangle, case_escape,
         case_window_click, case_pin, case_to_text, case_long_capture]
# Run with --several-monitors, on an X server that shows two monitors.
MONITOR_CASES = [case_two_monitors]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--installed", required=True,
                        help="the installed folder: bin/snapHost.exe, tests/pipeclient.exe, ...")
    parser.add_argument("--wine", required=True, help="the wine64 loader")
    parser.add_argument("--dpi", type=int, default=96,
                        help="the logical DPI wine gives programs (LogPixels), set by the caller")
    parser.add_argument("--only", help="run only the cases whose names contain this")
    parser.add_argument("--several-monitors", action="store_true",
                        help="run the cases of several monitors (the X server shows two)")
    options = parser.parse_args()
    wine = Wine(options)
    failed = 0
    ran = 0
    for case in MONITOR_CASES if options.several_monitors else CASES:
        name = case.__name__[len("case_"):]
        if options.only and options.only not in name:
            continue
        ran += 1
        with tempfile.TemporaryDirectory(prefix="snaphost-wine-") as folder:
            try:
                case(wine, folder)
                print("ok   " + name, flush=True)
            except Failure as problem:
                failed += 1
                print("FAIL %s: %s" % (name, problem), flush=True)
            except Exception:
                failed += 1
                print("FAIL %s:\n%s" % (name, traceback.format_exc()), flush=True)
    print("snapHost under wine64: %d of %d cases failed" % (failed, ran))
    return 1 if failed or not ran else 0


if __name__ == "__main__":
    sys.exit(main())
