"""The Windows program under Wine, end to end (started by run.sh).

zelvano.exe runs in a fresh Wine prefix on Xvfb; zelvano-e2e-driver.exe
looks at its windows through the Windows API (WM_GETTEXT, window rectangles
and styles, the message boxes, MSAA) and posts what a mouse click would;
keys are real X11 key events from xdotool. The build's form description,
as zelvano-form-layout.exe writes it, gives every control's object name,
kind, bounds and font, in the order in which the window creates them, and
the labels that speak for the fields.

A box that opens where none is expected fails the run at once: it is read,
closed and reported, and the checks stop.

    windows_e2e.py ZELVANO_EXE DRIVER_EXE OUTPUT_FOLDER FORM_LAYOUT_EXE

ZELVANO_E2E_ONLY="check_long_text check_box_text" runs only the checks
named, in one start at 96 dpi; measure_huge_paste is the benchmark that
bench/huge-paste-windows.sh runs so. ZELVANO_E2E_BARE_WINDOW names the
start-up benchmark's bare window, run topmost beside the program's check of
staying on top.
"""

import json
import math
import os
import re
import select
import subprocess
import sys
import time

from PIL import Image

WINE = os.environ.get("ZELVANO_WINE", "/usr/lib/wine/wine64")
TITLE = os.environ.get("ZELVANO_TITLE", "Zelvano v1.0")
WS_EX_TOPMOST = 0x8
ROLE_SYSTEM_TEXT = 42
ROLE_SYSTEM_GRAPHIC = 40
PAGE_ORIGIN = (11, 27)  # the pages' place in the tab control, the tab control's in the window
PAGE_FILES = ["launch", "capacity", "speed", "about"]
INK = 200  # a pixel darker than this (of 255) is ink: the text is smoothed

failures = []
CAPTIONS = None  # Captions, made in main
BOLD = set()  # the labels in the bold font
SPOKEN = []  # each field's (object name, accessible name, unit), as its labels give them


class UnexpectedBox(Exception):
    """A box opened where no check expects one; it was closed."""


# The session whose boxes wait_for watches, and whether a box is expected now.
watched = {"session": None, "box expected": False}


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def fail_on_unexpected_box():
    """Reads and closes a box that no check expects, and stops the checks."""
    s = watched["session"]
    if s is None or watched["box expected"]:
        return
    box = s.box(wait=False)
    if box is None:
        return
    s.driver.ask("closebox")
    check(False, "no box opens here, but one did: %r (closed)" % box["text"])
    raise UnexpectedBox(box["text"])


class box_expected:
    """Within it a box may open: the checks read and close it themselves."""

    def __enter__(self):
        self.before = watched["box expected"]
        watched["box expected"] = True

    def __exit__(self, *exc):
        watched["box expected"] = self.before


def wait_for(predicate, timeout=10.0):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > end:
            return value
        fail_on_unexpected_box()
        time.sleep(0.1)


# ---------------------------------------------------------------------------
# The form description

KINDS = {"label": "Static", "edit": "Edit", "button": "Button", "image": "ZelvanoImage"}


def read_form(layout_exe):
    """From the build's form description (zelvano-form-layout.exe): each
    page's controls in creation order, (window class, name, (l, t, w, h));
    the names of the labels in the bold font; and each field's object name
    with the accessible name and unit its labels give it."""
    written = subprocess.run([WINE, layout_exe], check=True, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, timeout=60).stdout
    layout = json.loads(written.decode("utf-8"))
    pages, bold, spoken = [], set(), []
    for page in layout["pages"]:
        controls = page["controls"]
        pages.append([(KINDS[c["kind"]], c["name"], tuple(c["bounds"])) for c in controls])
        bold |= {c["name"] for c in controls if c["kind"] == "label" and c["font"] == "bold"}
        for field in (c["name"] for c in controls if c["kind"] == "edit"):
            name = [spoken_caption(c["caption"]) for c in controls if c.get("names") == field]
            unit = [spoken_caption(c["caption"]) for c in controls if c.get("unitOf") == field]
            spoken.append((field, name[0] if name else "", unit[0] if unit else ""))
    return pages, bold, spoken


def spoken_caption(caption):
    """What a label's caption gives its field: the caption without
    surrounding blanks and one trailing colon."""
    caption = caption.strip()
    return caption[:-1].strip() if caption.endswith(":") else caption


# ---------------------------------------------------------------------------
# The labels as the Linux window lays them out


class Captions:
    """What the Linux window makes of a caption in the pages' font (Arial,
    there Liberation Sans, 9 pt: 12 pixels at 96 dpi), measured here with
    FreeType and HarfBuzz (PIL) from the font files themselves: the width is
    the caption's advances, kerning included, rounded up; the ink's right
    edge is where its last glyph ends."""

    def __init__(self):
        from PIL import ImageFont
        self.ImageFont = ImageFont
        self.files = {}
        for bold, pattern in ((False, "Liberation Sans:regular"), (True, "Liberation Sans:bold")):
            self.files[bold] = subprocess.run(["fc-match", "-f", "%{file}", pattern],
                                              capture_output=True, text=True,
                                              check=True).stdout.strip()
        self.fonts = {}

    def font(self, bold, size):
        key = (bold, size)
        if key not in self.fonts:
            self.fonts[key] = self.ImageFont.truetype(self.files[bold], size)
        return self.fonts[key]

    def width(self, caption, bold, dpi):
        """In pixels at `dpi`, from the advances at the em square's size."""
        if not caption:
            return 0
        em = 2048
        pixels = scaler(dpi)(12)
        return math.ceil(self.font(bold, em).getlength(caption) * pixels / em - 1e-6)

    def ink_right(self, caption, bold, dpi):
        """Where the caption's ink ends, drawn black on white: the last column
        with a pixel darker than INK (the screen's test, in coverage)."""
        from PIL import Image, ImageDraw
        font = self.font(bold, scaler(dpi)(12))
        width, height = int(font.getlength(caption)) + 20, 2 * scaler(dpi)(12)
        image = Image.new("L", (width, height), 0)
        ImageDraw.Draw(image).text((0, 0), caption, font=font, fill=255)
        columns = [x for x in range(width)
                   if any(image.getpixel((x, y)) > 255 - INK for y in range(height))]
        return columns[-1] + 1 if columns else 0


# ---------------------------------------------------------------------------
# The processes


class Driver:
    def __init__(self, exe, log):
        self.process = subprocess.Popen([WINE, exe], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=log)
        self.buffer = b""

    def _line(self, timeout=30.0):
        end = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                raise TimeoutError("the driver did not answer")
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise EOFError("the driver ended")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode("utf-8").rstrip("\r")

    def ask(self, command):
        self.process.stdin.write((command + "\n").encode("utf-8"))
        self.process.stdin.flush()
        return self._line()

    def ask_lines(self, command):
        self.process.stdin.write((command + "\n").encode("utf-8"))
        self.process.stdin.flush()
        lines = []
        while (line := self._line()) != ".":
            lines.append(line)
        return lines

    def close(self):
        try:
            self.process.stdin.write(b"quit\n")
            self.process.stdin.flush()
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"r": "\r", "n": "\n", "t": "\t"}.get(m.group(1), m.group(1)),
                  text)


def escape(text):
    return text.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n").replace("\t", "\\t")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)
    time.sleep(0.3)


class Session:
    """One start of the program and the driver."""

    def __init__(self, exe, driver_exe, out, form, tag):
        self.log = open(os.path.join(out, "zelvano-%s.log" % tag), "wb")
        self.program = subprocess.Popen([WINE, exe], stdout=self.log, stderr=self.log)
        self.driver = Driver(driver_exe, self.log)
        self.window = self.driver.ask("window " + TITLE)
        if self.window == "0":
            raise RuntimeError("no window captioned %r" % TITLE)
        # The Wine desktop takes the keys: the X focus goes to it.
        desktop = subprocess.run(["xdotool", "search", "--name", "Wine desktop"],
                                 capture_output=True, text=True).stdout.split()
        if desktop:
            subprocess.run(["xdotool", "windowfocus", "--sync", desktop[0]], check=False)
        self.form = form
        self.out = out
        self.controls = {}
        self.tab_control = None
        self.pages = []
        wait_for(self.all_pages_loaded)
        self.read_children()

    def all_pages_loaded(self):
        count = sum(len(page) for page in self.form)
        return len(self.driver.ask_lines("children")) >= 1 + len(self.form) + count

    def read_children(self):
        rows = [line.split("\t") for line in self.driver.ask_lines("children")]
        self.children = rows
        self.tab_control = rows[0][0]
        at = 1
        self.pages = []
        for page in self.form:
            self.pages.append(rows[at])
            at += 1
            for (kind, name, bounds), row in zip(page, rows[at:at + len(page)]):
                self.controls[name] = row
            at += len(page)

    def handle(self, name):
        return self.controls[name][0]

    def text(self, name):
        return unescape(self.driver.ask("text " + self.handle(name)))

    def set_text(self, name, text):
        self.driver.ask("settext %s %s" % (self.handle(name), escape(text)))

    def click(self, name):
        self.driver.ask("click " + self.handle(name))

    def focus(self):
        return self.driver.ask("focus").split("\t")[0]

    def focus_name(self):
        focused = self.focus()
        if focused == self.tab_control:
            return "tabs"
        for name, row in self.controls.items():
            if row[0] == focused:
                return name
        return focused

    def tab(self):
        return int(self.driver.ask("tab " + self.tab_control))

    def topmost(self):
        return int(self.driver.ask("exstyle " + self.window)) & WS_EX_TOPMOST != 0

    def rect(self):
        return [int(v) for v in self.driver.ask("rect " + self.window).split()]

    def box(self, wait=True):
        answer = self.driver.ask("box" if wait else "boxnow")
        if answer == "none":
            return None
        caption, text, icon, owned, topmost, enabled = answer.split("\t")
        return {"caption": unescape(caption), "text": unescape(text), "icon": icon == "1",
                "owned": owned == "1", "topmost": topmost == "1", "enabled": enabled == "1"}

    def screenshot_screen(self):
        """The whole screen as the X server shows it."""
        path = os.path.join(self.out, "screen.png")
        subprocess.run(["import", "-window", "root", path], check=True)
        return Image.open(path)

    def controls_rect(self, handle):
        """A control's rectangle relative to the window's client area."""
        for row in self.children:
            if row[0] == handle:
                return row[2].split()
        raise KeyError(handle)

    def screenshot(self, path):
        """The window as the X server shows it (Wine's desktop fills the screen
        from its top-left corner)."""
        left, top, width, height = self.rect()[:4]
        subprocess.run(["import", "-window", "root", "-crop",
                        "%dx%d+%d+%d" % (width, height, left, top), "+repage", path],
                       check=True)
        return Image.open(path)

    def close(self):
        self.driver.close()
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait()
        self.log.close()


# ---------------------------------------------------------------------------
# The checks


def scaler(dpi):
    """Pixels at 96 dpi at another resolution, rounded as MulDiv rounds."""
    return lambda pixels: (pixels * dpi + 48) // 96


def check_window(s, dpi=96):
    left, top, width, height, client_w, client_h, screen_w, screen_h = s.rect()
    # 430 x 300, or as much larger as the pages' controls need where the
    # frame leaves too little of that (Wine 10's title bar at 96 dpi).
    needed_w = max(x + w for x, y, w, h in control_rects(s))
    needed_h = max(y + h for x, y, w, h in control_rects(s))
    want_w = max(scaler(dpi)(430), width - client_w + needed_w)
    want_h = max(scaler(dpi)(300), height - client_h + needed_h)
    check((width, height) == (want_w, want_h),
          "outer size %dx%d, wanted %dx%d" % (width, height, want_w, want_h))
    check((left, top) == (max(0, (screen_w - width) // 2), max(0, (screen_h - height) // 2)),
          "centred on the virtual screen %dx%d: at %d,%d" % (screen_w, screen_h, left, top))
    check(s.topmost(), "the window stays on top")


def control_rects(s):
    """Each page control's rectangle in the client area: x, y, width, height."""
    return [tuple(int(v) for v in row[2].split()) for row in s.controls.values()]


def check_layout(s, dpi=96):
    scaled = scaler(dpi)
    client_width, client_height = s.rect()[4:6]
    for index, page in enumerate(s.form):
        panel = s.pages[index]
        check(panel[1] == "ZelvanoPage" and panel[2].split()[:2] ==
              [str(scaled(PAGE_ORIGIN[0])), str(scaled(PAGE_ORIGIN[1]))],
              "page %d at its place: %s" % (index, panel[2]))
        for kind, name, (l, t, w, h) in page:
            row = s.controls[name]
            x, y, width, height = (int(v) for v in row[2].split())
            want = (scaled(PAGE_ORIGIN[0]) + scaled(l), scaled(PAGE_ORIGIN[1]) + scaled(t))
            if kind == "Static":
                # As wide as its caption in the Linux window (within a pixel:
                # the Linux window's own rounding of the advances).
                w = CAPTIONS.width(unescape(row[5]), name in BOLD, dpi)
                wide = abs(width - w) <= 1
            else:
                w = scaled(w)
                wide = width == w
            ok = row[1] == kind and (x, y) == want and height == scaled(h) and wide
            check(ok, "%s: a %s at %s (wanted %s at %s, %s)" % (name, row[1], row[2], kind, want,
                                                                 (w, scaled(h))))
            # Whole in the client area that the frame and title bar leave
            # (Wine 10's title bar is a third taller than Wine 8's).
            check(0 <= x and 0 <= y and x + width <= client_width and y + height <= client_height,
                  "%s at %s lies within the client area of %dx%d at %d dpi"
                  % (name, row[2], client_width, client_height, dpi))


def check_captions_shown_whole(s, shot, dpi):
    """Each label of the About page (lines that end at the label's right edge)
    shows its caption to its last glyph: the ink in the band of its letters
    reaches as far right as the caption's ink does in the font, so no glyph
    was cut off or left out at the end."""
    scaled = scaler(dpi)
    window_left, window_top = s.rect()[:2]
    client = s.driver.ask("clientorigin " + s.window).split()
    dx, dy = int(client[0]) - window_left, int(client[1]) - window_top
    gray = shot.convert("L")
    for kind, name, _ in s.form[3]:
        caption = unescape(s.controls[name][5]) if kind == "Static" else ""
        if not caption:
            continue
        x, y, width, height = (int(v) for v in s.controls[name][2].split())
        # The rows of the letters between cap height and baseline, clear of
        # the lines above and below (which overlap the label).
        top, bottom = dy + y + scaled(3), dy + y + scaled(10)
        columns = [cx for cx in range(dx + x, dx + x + width + scaled(4))
                   if any(gray.getpixel((cx, cy)) < INK for cy in range(top, bottom + 1))]
        right = columns[-1] + 1 - (dx + x) if columns else 0
        ink = CAPTIONS.ink_right(caption, name in BOLD, dpi)
        check(ink - scaled(2) <= right <= width,
              "%s shows %r whole: its ink ends at %d, the caption's at %d, the label at %d"
              % (name, caption, right, ink, width))


def settled(read, want, timeout=5.0):
    """What `read` gives once it gives `want`, or at the end of the wait:
    keys reach the program after xdotool has returned."""
    wait_for(lambda: read() == want, timeout)
    return read()


def focus_after(s, keys, want):
    xdotool("key", *keys)
    return settled(s.focus_name, want)


def text_after(s, name, want):
    return settled(lambda: s.text(name), want)


def check_tab_order(s):
    check(settled(s.focus_name, "tabs") == "tabs", "the focus starts on the tab control")
    order = ["Edit1", "Edit2", "Edit3", "Edit4", "Button1", "Button2", "tabs"]
    visited = [focus_after(s, ["Tab"], want) for want in order]
    check(visited == order, "Tab visits %s" % visited)
    check(focus_after(s, ["shift+Tab"], "Button2") == "Button2",
          "Shift+Tab goes back to the last button")
    focus_after(s, ["Tab"], "tabs")


def check_key_filter(s):
    check(focus_after(s, ["Tab"], "Edit1") == "Edit1",
          "Tab from the tab control reaches the first field")
    s.set_text("Edit1", "")
    xdotool("type", "1.5")
    got = text_after(s, "Edit1", "1,5")
    check(got == "1,5", "a typed full stop becomes the comma: %r" % got)
    s.driver.ask("clip 99")
    xdotool("type", "ab -+x")
    xdotool("key", "ctrl+v", "ctrl+a", "ctrl+z", "Escape", "Return")
    xdotool("type", "2")  # keys arrive in order: once the 2 is there, so is the rest
    got = text_after(s, "Edit1", "1,52")
    check(got == "1,52", "letters, blanks, signs and Ctrl keys are dropped: %r" % got)
    check(s.box(wait=False) is None, "Return in a field opens no box")
    xdotool("key", "BackSpace")
    check(text_after(s, "Edit1", "1,5") == "1,5", "Backspace passes")
    xdotool("key", "Home", "Delete")
    check(text_after(s, "Edit1", ",5") == ",5", "Delete and the arrows are the field's own")
    # What comes in as a whole is taken up to its first line break.
    s.set_text("Edit1", "")
    s.driver.ask("clip 30\\r\\n5")
    s.driver.ask("paste " + s.handle("Edit1"))
    check(s.text("Edit1") == "30", "a paste ends at its first line break: %r" % s.text("Edit1"))
    s.set_text("Edit1", "")
    s.driver.ask("clip 7\\n8")
    xdotool("key", "shift+Insert")
    got = text_after(s, "Edit1", "7")
    check(got == "7", "Shift+Insert pastes the first line: %r" % got)
    s.set_text("Edit1", "1\r\n2")
    check(s.text("Edit1") == "1", "a new text ends at its first line break")
    s.set_text("Edit1", "")


def memory(s, kind):
    """The program's resident memory in bytes (Wine's loader, libraries and
    server connection included): its peak so far (VmHWM), or now (VmRSS)."""
    with open("/proc/%d/status" % s.program.pid) as status:
        for line in status:
            if line.startswith(kind + ":"):
                return int(line.split()[1]) * 1024
    return 0


def focus_field(s, name):
    """Tabs to a control of the page shown."""
    for _ in range(12):
        if s.focus_name() == name:
            return True
        xdotool("key", "Tab")
    return s.focus_name() == name


def timed(s, keys, name, length):
    """Seconds from a key (xdotool) until the field holds `length` characters
    and the window has handled and painted everything."""
    start = time.monotonic()
    subprocess.run(["xdotool", "key", *keys], check=True)
    wait_for(lambda: int(s.driver.ask("length " + s.handle(name))) == length, 20)
    s.driver.ask("idle")
    return time.monotonic() - start


def field_ink(s, name):
    """The darkest pixel of a field on the screen (0 black, 255 white)."""
    left, top, width, height = (int(v) for v in s.controls[name][2].split())
    window_left, window_top = s.rect()[:2]
    client = s.driver.ask("clientorigin " + s.window).split()
    x0, y0 = int(client[0]) - window_left + left, int(client[1]) - window_top + top
    shot = s.screenshot(os.path.join(s.out, "long-field.png"))
    return min(shot.convert("L").crop((x0 + 3, y0 + 3, x0 + width - 3, y0 + height - 3)).getdata())


def check_long_text_mouse(s, length):
    """The mouse in a long text whose end is in view: a click puts the cursor
    among the characters shown, a drag to the left edge selects from there,
    a double click selects the word (all the digits)."""
    edit = s.handle("Edit1")
    left, top, width, height = (int(v) for v in s.controls["Edit1"][2].split())
    x0, y0 = (int(v) for v in s.driver.ask("clientorigin " + s.window).split())
    y = y0 + top + height // 2
    subprocess.run(["xdotool", "mousemove", str(x0 + left + width // 3), str(y), "click", "1"],
                   check=True)

    # Like keys, the mouse reaches the program after xdotool has returned:
    # the selection is read once it is as wanted, or at the end of the wait.
    def selection():
        return tuple(int(v) for v in s.driver.ask("sel " + edit).split())

    def selection_once(wanted):
        wait_for(lambda: wanted(*selection()))
        return selection()

    def clicked(start, end):
        return start == end and length - 40 < start < length

    start, end = selection_once(clicked)
    check(clicked(start, end),
          "a click in a long text puts the cursor among the characters shown: %d" % start)
    time.sleep(1)  # past the double-click time
    subprocess.run(["xdotool", "mousedown", "1", "mousemove", str(x0 + left + 2), str(y),
                    "mouseup", "1"], check=True)

    def dragged(first, last):
        return first < start and last == start

    first, last = selection_once(dragged)
    check(dragged(first, last),
          "a drag to the left selects from the click on: %d-%d" % (first, last))
    time.sleep(1)
    subprocess.run(["xdotool", "mousemove", str(x0 + left + width // 3), str(y), "click",
                    "--repeat", "2", "--delay", "80", "1"], check=True)
    word = selection_once(lambda first, last: (first, last) == (0, length))
    check(word == (0, length), "a double click selects the word: %d %d" % word)
    xdotool("key", "End")


def check_long_text(s):
    """A paste of tens of thousands to millions of characters: the field
    shows and edits it as before (its own view from 10,000 characters on),
    and the times of a paste and a key are reported (the goals: a key
    within 0.1 s, the error box within 1 s, memory at most 20 times the
    text; bench/PERFORMANCE.md keeps the figures)."""
    edit = s.handle("Edit1")
    check(settled(s.focus_name, "Edit1") == "Edit1", "the first field has the focus")
    for length in (65536, 4194304):
        s.set_text("Edit1", "")
        s.driver.ask("cliprepeat %d 1234567890" % length)
        before = memory(s, "VmHWM")
        paste = timed(s, ["shift+Insert"], "Edit1", length)
        key = timed(s, ["5"], "Edit1", length + 1)
        grown = memory(s, "VmHWM") - before
        head, tail = s.driver.ask("ends %s 4" % edit).split("\t")
        want_tail = ("1234567890" * (length // 10 + 1))[:length][-3:] + "5"
        check((head, tail) == ("1234", want_tail),
              "%d digits pasted, a 5 typed at their end: %r ... %r" % (length, head, tail))
        print("a field of %d digits: paste %.3f s, a key %.3f s, memory +%.1f MiB (%.1f x the "
              "text)" % (length, paste, key, grown / 2**20, grown / length), flush=True)
        check(field_ink(s, "Edit1") < INK, "the field shows its %d digits" % length)
        # Editing it as the field does: Home, Delete, End, BackSpace, a word
        # to the left selected with Ctrl+Shift+Left and typed over.
        xdotool("key", "Home", "Delete", "End", "BackSpace")
        wait_for(lambda: int(s.driver.ask("length " + edit)) == length - 1)
        head, tail = s.driver.ask("ends %s 3" % edit).split("\t")
        check(head == "234" and int(s.driver.ask("length " + edit)) == length - 1,
              "Home, Delete, End, BackSpace on %d digits: %r ... %r" % (length, head, tail))
        check(s.driver.ask("sel " + edit) == "%d %d" % (length - 1, length - 1),
              "the cursor at the end: %s" % s.driver.ask("sel " + edit))
        answer = s.driver.ask("msaa " + edit).split("\t")
        check(answer[0] == "Anfangsgeschwindigkeit" and len(answer[2]) == length - 1,
              "assistive tools hear the field by its name and whole value (%r, %d characters)"
              % (answer[0], len(answer[2])))
        check_long_text_mouse(s, length - 1)
    # The error box for a text of 4 MiB (a number beyond the extended
    # range): within the goal of a second.
    s.set_text("Edit1", "")
    s.driver.ask("cliprepeat 4194304 1234567890")
    timed(s, ["shift+Insert"], "Edit1", 4194304)
    fill(s, {"Edit2": "30", "Edit3": "3", "Edit4": ""})
    with box_expected():
        start = time.monotonic()
        s.click("Button1")
        box = s.box()
        print("the error box for 4,194,304 characters: %.3f s" % (time.monotonic() - start),
              flush=True)
        shown = box["text"] if box else ""
        check(shown.startswith("'1234567890") and
              shown.endswith("1234' ist kein gültiger Gleitkommawert."),
              "the error box quotes the long text's start and end: %r" % shown[:40])
        s.driver.ask("closebox")
    fill(s, {"Edit2": "", "Edit3": ""})

    # Undo goes back over the text becoming long: 9,999 pasted (the EDIT's
    # own), "12" typed (now long), two BackSpaces, Rückgängig three times.
    s.set_text("Edit1", "")
    check(focus_field(s, "Edit1"), "the first field has the focus again")
    s.driver.ask("cliprepeat 9999 7")
    timed(s, ["shift+Insert"], "Edit1", 9999)
    xdotool("type", "12")
    xdotool("key", "BackSpace", "BackSpace")
    wait_for(lambda: int(s.driver.ask("length " + edit)) == 9999)
    lengths = []
    for _ in range(3):
        xdotool("key", "shift+F10")
        xdotool("key", "r")
        s.driver.ask("idle")
        lengths.append(int(s.driver.ask("length " + edit)))
    check(lengths == [10001, 9999, 0],
          "Rückgängig three times: 10,001, 9,999 characters, the empty field (%r)" % lengths)
    # Deletes in a row are one step, as Backspaces are: 10,001 characters,
    # Home, two Deletes, Rückgängig once.
    s.driver.ask("cliprepeat 9999 7")
    timed(s, ["shift+Insert"], "Edit1", 9999)
    xdotool("type", "12")
    xdotool("key", "Home", "Delete", "Delete")
    wait_for(lambda: int(s.driver.ask("length " + edit)) == 9999)
    xdotool("key", "shift+F10")
    xdotool("key", "r")
    s.driver.ask("idle")
    undone = int(s.driver.ask("length " + edit))
    check(undone == 10001, "two Deletes in a row undone at once: %d characters" % undone)
    s.set_text("Edit1", "")


def cpu_seconds(s):
    """The CPU time the program has used so far."""
    with open("/proc/%d/stat" % s.program.pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure_huge_paste(s):
    """The benchmark of a huge paste (bench/huge-paste-windows.sh): for each
    kind of text and each length (ZELVANO_BENCH_LENGTHS), the time of a
    paste (Shift+Insert), of a key at the text's end and of End from its
    start, the idle CPU, the error box's time, and the resident memory: a
    table on standard output. The times are the program's and a few
    milliseconds of xdotool and the driver's round trips."""
    lengths = [int(v) for v in os.environ.get(
        "ZELVANO_BENCH_LENGTHS", "65536 1048576 4194304").split()]
    kinds = [("digits", "1234567890"), ("letters", "abcdefghij"),
             ("mixed", "123 \u0627\u0644\u0639\u0631\u0628\u064a\u0629 456 \u05e2\u05d1\u05e8"
                       "\u05d9\u05ea 789 ")]
    print("| text | characters | paste s | key s | End s | idle CPU % | error box s | RSS MiB |"
          " peak MiB |")
    print("|---|---|---|---|---|---|---|---|---|")
    for kind, pattern in kinds:
        for length in lengths:
            s.set_text("Edit1", "")
            focus_field(s, "Edit1")  # back from the button the box returned it to
            s.driver.ask("idle")
            s.driver.ask("cliprepeat %d %s" % (length, escape(pattern)))
            paste = timed(s, ["shift+Insert"], "Edit1", length)
            key = timed(s, ["5"], "Edit1", length + 1)
            xdotool("key", "Home")
            s.driver.ask("idle")
            start = time.monotonic()
            subprocess.run(["xdotool", "key", "End"], check=True)
            wait_for(lambda: s.driver.ask("sel " + s.handle("Edit1")) ==
                     "%d %d" % (length + 1, length + 1), 60)
            s.driver.ask("idle")
            end_key = time.monotonic() - start
            cpu = cpu_seconds(s)
            time.sleep(2)
            idle = (cpu_seconds(s) - cpu) / 2 * 100
            rss = memory(s, "VmRSS")
            fill(s, {"Edit2": "30", "Edit3": "3", "Edit4": ""})
            with box_expected():
                start = time.monotonic()
                s.click("Button1")
                box = s.box()
                box_time = time.monotonic() - start
                if box:
                    s.driver.ask("closebox")
            fill(s, {"Edit2": "", "Edit3": ""})
            print("| %s | %d | %.3f | %.3f | %.3f | %.1f | %.3f | %.1f | %.1f |" % (
                kind, length, paste, key, end_key, idle, box_time, rss / 2**20,
                memory(s, "VmHWM") / 2**20), flush=True)
    s.set_text("Edit1", "")


def check_box_text(s):
    """What the error box holds is the message with the field's text as it
    stands (what WM_GETTEXT reads, what is copied and read out); a box for
    one endless word breaks it, and stays inside the screen."""
    with box_expected():
        check_box_text_shown(s)


def check_box_text_shown(s):
    fill(s, {"Edit1": "1,2,3", "Edit2": "30", "Edit3": "3", "Edit4": ""})
    s.click("Button1")
    box = s.box()
    check(box is not None and box["text"] == "'1,2,3' ist kein gültiger Gleitkommawert.",
          "the error box's text is the field's text as it stands: %r" % (box and box["text"]))
    if box:
        s.driver.ask("closebox")
    for word in ("9" * 998 + "x", "x" * 1200):
        fill(s, {"Edit1": word})
        s.click("Button1")
        box = s.box()
        if not check(box is not None, "a box for %d characters" % len(word)):
            continue
        (left, top, right, bottom, text_left, _, text_right, text_bottom, screen_w, screen_h,
         ok_left, ok_top, ok_right, ok_bottom) = (int(v) for v in s.driver.ask("boxrect").split())
        check(left <= ok_left and ok_right <= right and text_bottom <= ok_top and
              ok_bottom <= bottom and abs((ok_left + ok_right) - (left + right)) <= 2,
              "OK shows below the text, in the middle: %d,%d-%d,%d" % (ok_left, ok_top, ok_right,
                                                                     ok_bottom))
        check(left >= 0 and top >= 0 and right <= screen_w and bottom <= screen_h,
              "the box for one word of %d characters is inside the %dx%d screen: %d,%d-%d,%d"
              % (len(word), screen_w, screen_h, left, top, right, bottom))
        subprocess.run(["import", "-window", "root", os.path.join(
            s.out, "box-%d-characters.png" % len(word))], check=False)
        check(text_right - text_left <= screen_w // 2,
              "its text is at most half the screen wide: %d" % (text_right - text_left))
        # Unchanged: no break marks in it; as every box, of a text this long
        # it shows the first and last 400 characters around "…".
        message = "'%s' ist kein gültiger Gleitkommawert." % word
        check(box["text"] == message[:400] + "\u2026" + message[-400:],
              "the box holds the text unchanged: %r ... %r" % (box["text"][:12], box["text"][-12:]))
        s.driver.ask("closebox")
    fill(s, {"Edit1": "", "Edit2": "", "Edit3": ""})


def check_box_accessible(s):
    """A box is read once, and the error box tells that it is one: its
    text is the text label's alone, and its icon is named."""
    with box_expected():
        check_box_names(s)


def check_box_names(s):
    for values, text, icon_name in (
            ({"Edit1": "1", "Edit2": "2", "Edit3": "3", "Edit4": "4"},
             "Bitte nur drei Werte angeben!", None),
            ({"Edit1": "10", "Edit2": "20", "Edit3": "", "Edit4": "0"},
             "Gleitkommadivision durch Null.", "Fehler")):
        fill(s, values)
        s.click("Button1")
        if not check(s.box() is not None, "a box opens: %r" % text):
            continue
        lines = [line.split("\t") for line in s.driver.ask_lines("boxmsaa")]
        box, children = lines[0], lines[1:]
        said = [c for c in children if text in c[1] or text in c[-1]] + \
            ([box] if text in box[0] or text in box[-1] else [])
        check(len(said) == 1, "the box's text is said once: %r" % lines)
        icons = [c for c in children if c[2] == str(ROLE_SYSTEM_GRAPHIC)]
        names = [c[1] for c in icons]
        check(names == ([icon_name] if icon_name else []),
              "the box's icon: %r (%r)" % (icon_name, lines))
        s.driver.ask("closebox")
    fill(s, {"Edit1": "", "Edit2": "", "Edit3": "", "Edit4": ""})


def notepad_over(s, title):
    """Starts Wine's notepad over the window captioned `title`; the window's
    place on the screen before and after, and notepad's process."""
    handle = s.driver.ask("window " + title)
    left, top, width, height = (int(v) for v in s.driver.ask("rect " + handle).split()[:4])
    box = (left + 4, top + 4, left + width - 4, top + height - 4)
    before = s.screenshot_screen().crop(box)
    notepad = subprocess.Popen([WINE, "notepad.exe"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    wait_for(lambda: any("Notepad" in line or "Editor" in line
                         for line in s.driver.ask_lines("top")), 20)
    time.sleep(2)  # shown, and whatever the window does about it done
    after = s.screenshot_screen().crop(box)
    return handle, before, after, notepad


def same_picture(a, b):
    """True when two pictures differ in at most 1 % of their pixels."""
    a, b = a.convert("L"), b.convert("L")
    differ = sum(1 for p, q in zip(a.getdata(), b.getdata()) if abs(p - q) > 32)
    return differ <= a.width * a.height // 100


def check_stays_on_top(s):
    """Another program started over the window (Wine's notepad, which opens
    where the window is): the window stays drawn on top and takes clicks.
    The same with the bare topmost window of the start-up benchmark, when
    given, tells what of it is Wine's."""
    bare = os.environ.get("ZELVANO_E2E_BARE_WINDOW")
    if bare:
        program = subprocess.Popen([WINE, bare, "--topmost"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            _, before, after, notepad = notepad_over(s, "win32-minimal")
            print("Wine: a bare topmost window is %s after another program opens over it"
                  % ("still drawn" if same_picture(before, after) else "no longer drawn"),
                  flush=True)
            notepad.kill()
            notepad.wait()
        finally:
            program.kill()
            program.wait()
        s.driver.ask("window " + TITLE)
    handle, before, after, notepad = notepad_over(s, TITLE)
    try:
        check(same_picture(before, after),
              "the window is still drawn after another program opened over it")
        check(s.topmost(), "the window is still on top")
        tabs = [int(v) for v in s.controls_rect(s.tab_control)]
        left, top = (int(v) for v in s.driver.ask("clientorigin " + s.window).split())
        # A click on the second tab's caption (right of the first).
        subprocess.run(["xdotool", "mousemove", str(left + tabs[0] + 110), str(top + tabs[1] + 10),
                        "click", "1"], check=True)
        check(settled(s.tab, 1) == 1, "it takes a click on its second tab")
        subprocess.run(["xdotool", "mousemove", str(left + tabs[0] + 30), str(top + tabs[1] + 10),
                        "click", "1"], check=True)
        settled(s.tab, 0)
    finally:
        notepad.kill()
        notepad.wait()


def fill(s, values):
    for name, value in values.items():
        s.set_text(name, value)


def check_computing(s, page, cases, compute, clear):
    for values, results in cases:
        fill(s, values)
        s.click(compute)
        for name, want in results.items():
            got = wait_for(lambda: s.text(name) == want and want) or s.text(name)
            check(s.text(name) == want, "page %d: %s gives %s = %r (%r)" % (page, values, name,
                                                                           want, got))
    s.click(clear)
    names = [name for name in s.controls if s.controls[name][1] == "Edit"
             and name in {n for values, _ in cases for n in values}]
    wait_for(lambda: all(s.text(n) == "" for n in names))
    check(all(s.text(n) == "" for n in names), "page %d: Löschen empties the fields" % page)


def check_box(s, values, compute, text, icon, close_key=None):
    with box_expected():
        check_box_opens(s, values, compute, text, icon, close_key)


def check_box_opens(s, values, compute, text, icon, close_key):
    fill(s, values)
    s.click(compute)
    box = s.box()
    if not check(box is not None, "a box opens: %r" % text):
        return
    check(box["caption"] == TITLE, "the box's caption is the title: %r" % box["caption"])
    check(box["text"] == text, "the box says %r (%r)" % (text, box["text"]))
    check(box["icon"] == icon, "the box has %s icon" % ("an" if icon else "no"))
    check(box["owned"] and not box["enabled"], "the box is owned by the window, which waits")
    check(not box["topmost"], "the window is not on top while the box is open")
    if close_key:
        xdotool("key", close_key)
        closed = wait_for(lambda: s.box(wait=False) is None, 5)
        check(closed, "%s closes the box" % close_key)
    else:
        check(s.driver.ask("closebox") == "closed", "OK closes the box")
    check(wait_for(s.topmost, 5), "the window is on top again")
    check(wait_for(lambda: s.focus_name() == compute, 5),
          "the focus is back on %s: %s" % (compute, s.focus_name()))


def check_buttons_by_keys(s):
    fill(s, {"Edit1": "0", "Edit2": "30", "Edit3": "3", "Edit4": ""})
    s.click("Button1")  # the focus on Berechnen
    text_after(s, "Edit4", "1,02")
    check(focus_after(s, ["Tab"], "Button2") == "Button2", "Tab reaches Löschen")
    xdotool("key", "Return")
    check(text_after(s, "Edit1", "") == "", "Return presses the focused button (Löschen)")
    fill(s, {"Edit1": "0", "Edit2": "30", "Edit3": "3"})
    focus_after(s, ["shift+Tab"], "Button1")
    xdotool("key", "KP_Enter")
    check(text_after(s, "Edit4", "1,02") == "1,02",
          "the keypad's Enter presses the focused button (Berechnen)")
    with box_expected():
        xdotool("key", "space")
        check(wait_for(lambda: s.box() is not None, 5), "Space presses it as well (the notice)")
        xdotool("key", "Return")
        check(wait_for(lambda: s.box(wait=False) is None, 5), "Return closes the notice")
    s.click("Button2")


def check_pages(s, out):
    s.set_text("Edit1", "")
    s.click("Button2")
    check(focus_after(s, ["Tab"], "tabs") == "tabs", "the tab control has the focus")
    xdotool("key", "Right")
    check(settled(s.tab, 1) == 1, "the right arrow on the tabs selects the next page")
    xdotool("key", "Left")
    check(settled(s.tab, 0) == 0, "the left arrow goes back")
    xdotool("key", "ctrl+shift+Tab")
    check(settled(s.tab, 3) == 3 and s.focus_name() == "tabs",
          "Ctrl+Shift+Tab wraps to the last page; the tab control keeps the focus")
    xdotool("key", "ctrl+Tab")
    check(settled(s.tab, 0) == 0, "Ctrl+Tab wraps to the first page")
    check(focus_after(s, ["Tab"], "Edit1") == "Edit1", "a field of the first page has the focus")
    xdotool("key", "ctrl+Tab")
    check(settled(s.tab, 1) == 1 and settled(s.focus_name, "Edit8") == "Edit8",
          "Ctrl+Tab from a field: the next page, its first control (%s)" % s.focus_name())


def check_about(s):
    check(re.fullmatch(r"\d+\.\d+\.\d+", s.text("Label37")) is not None,
          "the About page shows the version: %r" % s.text("Label37"))
    check(re.fullmatch(r"\d+", s.text("Label38")) is not None,
          "the About page shows the build number: %r" % s.text("Label38"))


def check_accessible(s):
    """Each field is named by its label and described by its unit, as the
    form description's labels say."""
    check(all(name for _, name, _ in SPOKEN) and len(SPOKEN) > 0,
          "every field of the form description has a label that names it: %s" % SPOKEN)
    for field, name, unit in SPOKEN:
        s.set_text(field, "12")
        answer = s.driver.ask("msaa " + s.handle(field)).split("\t")
        check(answer == [name, str(ROLE_SYSTEM_TEXT), "12", unit],
              "assistive tools hear %s as %r, %r (%s)" % (field, name, unit, answer))
        s.set_text(field, "")


def screenshots(s, out, prefix, pages):
    """Each page as it shows, selected with Ctrl+Tab from the first."""
    while s.tab() != 0:
        xdotool("key", "ctrl+Tab")
    shots = []
    for index in range(len(s.form)):
        settled(s.tab, index)
        time.sleep(0.5)  # painted
        shots.append(s.screenshot(os.path.join(out, "%s%s.png" % (prefix, pages[index]))))
        xdotool("key", "ctrl+Tab")
    check(all(shots), "screenshots of the four pages")
    return shots


def check_badge(s, about):
    """The licence badge is drawn where its control is: dark and light pixels."""
    left, top, width, height = (int(v) for v in s.controls["Image1"][2].split())
    window_left, window_top = s.rect()[:2]
    client = s.driver.ask("clientorigin " + s.window).split()
    x0, y0 = int(client[0]) - window_left + left, int(client[1]) - window_top + top
    pixels = about.convert("L").crop((x0, y0, x0 + width, y0 + height)).getdata()
    check(min(pixels) < 64 and max(pixels) > 192, "the About page shows the licence badge")


def main():
    global CAPTIONS, BOLD, SPOKEN
    exe, driver_exe, out, layout_exe = sys.argv[1:5]
    form, BOLD, SPOKEN = read_form(layout_exe)
    CAPTIONS = Captions()
    # Wine closes its virtual desktop a second after the last program on it
    # has ended, and a program that starts as the desktop closes loses its
    # window with it ("no window captioned ..." under Wine 10, now and
    # then). A driver kept on the desktop from first to last keeps it open
    # between the runs; it also writes the settings for the next run.
    keeper = Driver(driver_exe, subprocess.DEVNULL)
    try:
        check(keeper.ask("desktop") != "0", "a desktop window")
        run_checks(keeper, exe, driver_exe, out, form)
    except UnexpectedBox:
        pass  # reported: the checks after it would only wait on the box
    finally:
        keeper.close()
    if failures:
        print("%d checks failed:" % len(failures))
        for failure in failures:
            print("  " + failure)
        return 1
    print("all checks passed")
    return 0


def run_checks(keeper, exe, driver_exe, out, form):
    """The checks of each start of the program, in order."""
    s = Session(exe, driver_exe, out, form, "96dpi")
    watched["session"] = s
    # ZELVANO_E2E_ONLY="check_a check_b" runs only these checks, in one
    # session at 96 dpi (while working on them).
    only = os.environ.get("ZELVANO_E2E_ONLY", "").split()
    if only:
        try:
            check(settled(s.focus_name, "tabs") == "tabs", "the focus starts on the tab control")
            focus_after(s, ["Tab"], "Edit1")
            for name in only:
                globals()[name](s)
        finally:
            xdotool("key", "alt+F4")
            wait_for(lambda: s.program.poll() is not None, 15)
            s.close()
        return
    try:
        check_window(s)
        check_layout(s)
        check_tab_order(s)
        check_key_filter(s)
        check_long_text(s)
        check_accessible(s)
        check_computing(s, 0, [({"Edit1": "0", "Edit2": "30", "Edit3": "3", "Edit4": ""},
                                {"Edit4": "1,02"}),
                               ({"Edit1": "10", "Edit2": "", "Edit3": "3", "Edit4": "1"},
                                {"Edit2": "39,41995000"})], "Button1", "Button2")
        check_box(s, {"Edit1": "1", "Edit2": "2", "Edit3": "3", "Edit4": "4"}, "Button1",
                  "Bitte nur drei Werte angeben!", False)
        check_box(s, {"Edit1": "10", "Edit2": "20", "Edit3": "", "Edit4": "0"}, "Button1",
                  "Gleitkommadivision durch Null.", True, close_key="Return")
        check_box_text(s)
        check_box_accessible(s)
        check_buttons_by_keys(s)
        check_pages(s, out)
        check_stays_on_top(s)
        check_computing(s, 1, [({"Edit5": "20", "Edit8": "60", "Edit9": ""}, {"Edit9": "1200"}),
                               ({"Edit5": "", "Edit8": "50", "Edit9": "1500"}, {"Edit5": "21"})],
                        "Button3", "Button4")
        xdotool("key", "ctrl+Tab")
        settled(s.tab, 2)
        check_computing(s, 2, [({"Edit6": "100", "Edit10": ""}, {"Edit10": "27,77777778"}),
                               ({"Edit6": "", "Edit10": "0,3125"}, {"Edit6": "1,13"})],
                        "Button5", "Button6")
        check_about(s)
        # A change of the locale reaches the window (Wine's locale functions
        # keep what a process read of the user's settings, so the separator
        # itself stays the one the program started with).
        s.driver.ask("intl")
        xdotool("key", "ctrl+shift+Tab", "ctrl+shift+Tab")  # the launch page
        settled(s.tab, 0)
        fill(s, {"Edit1": "0", "Edit2": "30", "Edit3": "3", "Edit4": ""})
        s.click("Button1")
        check(wait_for(lambda: s.text("Edit4") == "1,02"),
              "after a locale change the window still computes: %r" % s.text("Edit4"))
        fill(s, {"Edit5": "30", "Edit8": "60", "Edit9": "", "Edit6": "100", "Edit10": ""})
        xdotool("key", "ctrl+Tab")
        s.click("Button3")
        xdotool("key", "ctrl+Tab")
        s.click("Button5")
        time.sleep(0.5)
        shots = screenshots(s, out, "windows-", PAGE_FILES)
        if shots[3]:
            check_badge(s, shots[3])
            check_captions_shown_whole(s, shots[3], 96)
        # Alt+F4 ends the program.
        xdotool("key", "alt+F4")
        check(wait_for(lambda: s.program.poll() is not None, 15), "Alt+F4 ends the program")
    finally:
        watched["session"] = None
        s.close()

    # The screen at 120, 144 and 192 dots per inch: everything scaled.
    for dpi in (120, 144, 192):
        keeper.ask("logpixels %d" % dpi)
        # One run with an English decimal point, read when the program starts.
        keeper.ask("decimal " + ("." if dpi == 120 else ","))
        s = Session(exe, driver_exe, out, form, "%ddpi" % dpi)
        watched["session"] = s
        try:
            print("--- %d dpi" % dpi, flush=True)
            check_window(s, dpi)
            check_layout(s, dpi)
            if dpi == 120:
                fill(s, {"Edit1": "0", "Edit2": "30", "Edit3": "3", "Edit4": ""})
                s.click("Button1")
                check(wait_for(lambda: s.text("Edit4") == "1.02"),
                      "with a decimal point in the locale: %r" % s.text("Edit4"))
                s.set_text("Edit1", "")
                for _ in range(8):
                    if s.focus_name() == "Edit1":
                        break
                    xdotool("key", "Tab")
                xdotool("type", "2.5,")
                got = text_after(s, "Edit1", "2.5,")
                check(got == "2.5,", "a typed full stop stays one: %r" % got)
            if dpi == 192:
                shots = screenshots(s, out, "windows-", [p + "@2x" for p in PAGE_FILES])
                if shots[3]:
                    check_captions_shown_whole(s, shots[3], dpi)
        finally:
            watched["session"] = None
            xdotool("key", "alt+F4")
            wait_for(lambda: s.program.poll() is not None, 15)
            s.close()


if __name__ == "__main__":
    sys.exit(main())
