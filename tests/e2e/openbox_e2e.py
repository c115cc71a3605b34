"""End-to-end tests of the real Zelvano program under a real window manager.

Xvfb with openbox (its default configuration), the program on the xcb
platform. What the window manager makes of the window: the outer frame is
430 x 300 and centred; the window stays above another program's window that
opens over it and is activated; resize and maximise requests change nothing;
after fullscreen and back, and after minimise and restore, the whole frame,
title bar included, is where it was; while a box is open it is not on top,
and the box is above it. And what the window and both boxes ask
the window manager for: a title bar with a close button only.

Usage (inside a D-Bus session, with the system Python that has pyatspi):
    openbox_e2e.py PROGRAM WORK_DIR [unittest options]
"""

import sys
import time
import unittest

from session import (SCREEN_HEIGHT, SCREEN_WIDTH, TITLE, Session, page_descriptions, run_suite,
                     start_suite, suite_arguments, wait_for)


def box_cases():
    """The speed converter's tab, and its fields' texts that open the notice
    box and the error box: every field filled; the first one no number and
    the others empty. From the page descriptions, so that the names follow
    calc/speed.h."""
    for page in page_descriptions():
        if page["name"] == "speed":
            names = [field["name"] for field in page["fields"]]
            return page["tab"], [("notice", {name: str(i + 1) for i, name in enumerate(names)}),
                                 ("error box", {name: "1,2,3" if i == 0 else ""
                                                for i, name in enumerate(names)})]
    sys.exit("openbox_e2e.py: calc/pages.h describes no page \"speed\", whose boxes it opens")


SPEED, BOX_CASES = box_cases()
CENTRED = ((SCREEN_WIDTH - 430) // 2, (SCREEN_HEIGHT - 300) // 2, 430, 300)

# _MOTIF_WM_HINTS: flags, functions, decorations (Motif's window manager hints)
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 0x1, 0x2
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x8, 0x10, 0x20
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40

# How long a request that must change nothing is given to change something.
SETTLE_SECONDS = 0.4

session = None
work_dir = None


def setUpModule():
    global session
    # Set before it starts, so that a failed start still reports its logs.
    session = Session(PROGRAM, work_dir, deadline_seconds=90, window_manager="openbox")
    start_suite(session)


def tearDownModule():
    if session:
        session.stop()


def geometry(window_id):
    """The window's absolute position and size on the screen."""
    info = session.x("xwininfo", "-id", window_id)
    values = dict(map(str.strip, line.split(": ", 1)) for line in info.splitlines() if ": " in line)
    return tuple(int(values[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y",
                                              "Width", "Height"))


def cardinals(window_id, name):
    """The numbers of a CARDINAL property, or None when it is not set."""
    output = session.x("xprop", "-id", window_id, name)
    if "=" not in output:
        return None
    return [int(value, 0) for value in output.split("=", 1)[1].split(",")]


def atoms(window_id, name):
    output = session.x("xprop", "-id", window_id, name)
    return set() if "=" not in output else {atom.strip() for atom in output.split("=", 1)[1].split(",")}


def frame(window_id):
    """The outer frame: the window with the frame the window manager
    reports around it (left, right, top, bottom)."""
    x, y, width, height = geometry(window_id)
    left, right, top, bottom = cardinals(window_id, "_NET_FRAME_EXTENTS") or (0, 0, 0, 0)
    return (x - left, y - top, width + left + right, height + top + bottom)


def wm_state(window_id):
    output = session.x("xprop", "-id", window_id, "WM_STATE")
    return "Iconic" if "Iconic" in output else "Normal" if "Normal" in output else output


def mwm_hints(window_id):
    output = session.x("xprop", "-id", window_id, "_MOTIF_WM_HINTS")
    flags, functions, decorations = (int(value, 16) for value in output.split("=", 1)[1].split(",")[:3])
    return flags, functions, decorations


class WindowTestCase(unittest.TestCase):
    def wait_for_frame(self, expected, what):
        """Waits for the main window's frame to be `expected`, then checks
        that it stays so for a moment."""
        try:
            wait_for(lambda: frame(session.window_id) == expected, timeout=3, what=what)
        except AssertionError:
            pass  # the comparison below says what the frame is instead
        time.sleep(SETTLE_SECONDS)
        self.assertEqual(frame(session.window_id), expected, what)

    def setUp(self):
        # Each test starts from the window as the program placed it.
        self.wait_for_frame(CENTRED, "the window in its place before the test")


class FrameTest(WindowTestCase):
    def test_the_outer_frame_is_430_by_300_and_centred(self):
        self.assertEqual(frame(session.window_id), CENTRED)
        extents = cardinals(session.window_id, "_NET_FRAME_EXTENTS")
        self.assertTrue(extents and extents[2] > 0, f"a title bar above the window: {extents}")
        # The frame is the window manager's own window around the program's.
        parent = session.x("xwininfo", "-children", "-id", session.window_id)
        parent_id = parent.split("Parent window id:")[1].split()[0]
        self.assertEqual(geometry(parent_id), CENTRED)

    def test_resize_and_maximise_requests_change_nothing(self):
        window = session.window_id
        requests = [
            ("the program's own size changed", ["xdotool", "windowsize", window, "600", "400"]),
            ("a move and resize through the window manager",
             ["wmctrl", "-i", "-r", window, "-e", "0,-1,-1,640,480"]),
            ("maximised", ["wmctrl", "-i", "-r", window, "-b", "add,maximized_vert,maximized_horz"]),
            ("maximised vertically", ["wmctrl", "-i", "-r", window, "-b", "add,maximized_vert"]),
        ]
        for what, command in requests:
            with self.subTest(what):
                session.x(*command)
                time.sleep(SETTLE_SECONDS)
                self.assertEqual(frame(window), CENTRED)
                self.assertFalse({"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
                                 & atoms(window, "_NET_WM_STATE"))

    def test_after_fullscreen_and_back_the_whole_frame_is_where_it_was(self):
        window = session.window_id
        for round_number in (1, 2):
            with self.subTest(round=round_number):
                session.x("wmctrl", "-i", "-r", window, "-b", "add,fullscreen")
                wait_for(lambda: "_NET_WM_STATE_FULLSCREEN" in atoms(window, "_NET_WM_STATE"),
                         what="the fullscreen state")
                session.x("wmctrl", "-i", "-r", window, "-b", "remove,fullscreen")
                wait_for(lambda: "_NET_WM_STATE_FULLSCREEN" not in atoms(window, "_NET_WM_STATE"),
                         what="the end of the fullscreen state")
                self.wait_for_frame(CENTRED, "the frame after fullscreen")
                self.assertEqual(cardinals(window, "_NET_FRAME_EXTENTS")[2] > 0, True)

    def test_after_minimise_and_restore_the_whole_frame_is_where_it_was(self):
        window = session.window_id
        session.x("xdotool", "windowminimize", window)
        wait_for(lambda: wm_state(window) == "Iconic", what="the window minimised")
        session.x("wmctrl", "-i", "-a", window)
        wait_for(lambda: wm_state(window) == "Normal", what="the window restored")
        self.wait_for_frame(CENTRED, "the frame after minimise and restore")


class StackingTest(WindowTestCase):
    def test_stays_above_another_window_opened_over_it_and_activated(self):
        other_title = "Ein anderes Fenster"
        other = session.processes.start(
            "xmessage", ["xmessage", "-geometry", "600x500+200+130", "-title", other_title,
                         "Dieses Fenster liegt über der Mitte des Bildschirms."])
        try:
            other_id = wait_for(lambda: (session.x_windows_named(other_title) or [None])[0],
                                what="the other window")
            session.x("wmctrl", "-i", "-a", other_id)
            root = session.x("xwininfo", "-root").split("Window id:")[1].split()[0]
            wait_for(lambda: int(session.x("xprop", "-id", root, "_NET_ACTIVE_WINDOW")
                                 .split("#")[-1].strip(), 16) == int(other_id),
                     what="the other window to be active")
            stacking = [int(window, 16) for window in session.x(
                "xprop", "-root", "_NET_CLIENT_LIST_STACKING").split("#", 1)[1].split(",")]
            # bottom to top: the program's window above the active one
            self.assertGreater(stacking.index(int(session.window_id)), stacking.index(int(other_id)))
            self.assertIn("_NET_WM_STATE_ABOVE", atoms(session.window_id, "_NET_WM_STATE"))
        finally:
            session.processes.end(other)


class BoxStackingTest(WindowTestCase):
    """While a notice or error box is open the main window is not on top (no
    _NET_WM_STATE_ABOVE), so that it cannot cover the box, and the box is
    above it, centred on the screen; once the box is closed the window is on top again, in its
    place."""

    def test_the_window_gives_up_its_place_on_top_while_a_box_is_open(self):
        window = session.window_id
        for kind, values in BOX_CASES:
            with self.subTest(kind):
                self.assertIn("_NET_WM_STATE_ABOVE", atoms(window, "_NET_WM_STATE"))
                session.select_tab(SPEED)
                for name, text in values.items():
                    session.set_text(session.field(name), text)
                session.press("Berechnen")
                box = session.wait_for_box()
                try:
                    box_id = wait_for(lambda: [w for w in session.x_windows_named(TITLE)
                                               if w != window], what="the box's window")[0]
                    wait_for(lambda: "_NET_WM_STATE_ABOVE" not in atoms(window, "_NET_WM_STATE"),
                             what="the window to give up its place on top")

                    def box_above_window():
                        output = session.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
                        stacking = [int(w, 16) for w in output.split("#", 1)[1].split(",")]
                        return (int(box_id) in stacking
                                and stacking.index(int(box_id)) > stacking.index(int(window)))
                    wait_for(box_above_window, what="the box above the window")
                    # Centred on the screen (the window's), frame included.
                    x, y, width, height = frame(box_id)
                    self.assertLessEqual(abs(x + width // 2 - SCREEN_WIDTH // 2), 2, frame(box_id))
                    self.assertLessEqual(abs(y + height // 2 - SCREEN_HEIGHT // 2), 2, frame(box_id))
                finally:
                    session.press("OK", root=box)
                    session.wait_until_no_box()
                wait_for(lambda: "_NET_WM_STATE_ABOVE" in atoms(window, "_NET_WM_STATE"),
                         what="the window on top again")
                self.wait_for_frame(CENTRED, "the window in its place after the box")


class TitleBarTest(WindowTestCase):
    """The title bars of the window and of both boxes offer closing only.

    The program asks for it in the Motif hints (no minimise or maximise
    function or button) and with a fixed size (minimum = maximum). openbox
    takes from the Motif hints only whether a window can be moved and
    resized; from the fixed size it takes that the window cannot be resized
    or maximised, and says so in _NET_WM_ALLOWED_ACTIONS. It offers to
    minimise every ordinary window and dialog whatever the hints say, so that
    button stays: the tests check what the program asks for and what openbox
    allows, not openbox's minimise button."""

    def check_asks_for_close_only(self, window_id):
        flags, functions, decorations = mwm_hints(window_id)
        self.assertTrue(flags & MWM_HINTS_FUNCTIONS and flags & MWM_HINTS_DECORATIONS)
        self.assertTrue(functions & MWM_FUNC_CLOSE)
        self.assertFalse(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), hex(functions))
        self.assertFalse(decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), hex(decorations))
        hints = session.x("xprop", "-id", window_id, "WM_NORMAL_HINTS")
        minimum = hints.split("program specified minimum size:")[1].splitlines()[0].strip()
        maximum = hints.split("program specified maximum size:")[1].splitlines()[0].strip()
        self.assertEqual(minimum, maximum)
        allowed = atoms(window_id, "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_CLOSE", allowed)
        self.assertIn("_NET_WM_ACTION_MOVE", allowed)
        self.assertFalse({"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                          "_NET_WM_ACTION_MAXIMIZE_VERT"} & allowed, allowed)

    def test_the_window_asks_for_a_close_button_only(self):
        self.check_asks_for_close_only(session.window_id)
        self.assertEqual(atoms(session.window_id, "_NET_WM_WINDOW_TYPE"), {"_NET_WM_WINDOW_TYPE_NORMAL"})

    def test_each_box_asks_for_a_close_button_only(self):
        for kind, values in BOX_CASES:
            with self.subTest(kind):
                session.select_tab(SPEED)
                for name, text in values.items():
                    session.set_text(session.field(name), text)
                session.press("Berechnen")
                box = session.wait_for_box()
                try:
                    box_id = wait_for(lambda: [w for w in session.x_windows_named(TITLE)
                                               if w != session.window_id],
                                      what="the box's window")[0]
                    wait_for(lambda: atoms(box_id, "_NET_WM_ALLOWED_ACTIONS"),
                             what="openbox to manage the box")
                    self.check_asks_for_close_only(box_id)
                    transient_for = session.x("xprop", "-id", box_id, "WM_TRANSIENT_FOR")
                    self.assertEqual(int(transient_for.split("#")[-1].strip(), 16),
                                     int(session.window_id))
                    self.assertIn("_NET_WM_WINDOW_TYPE_DIALOG",
                                  atoms(box_id, "_NET_WM_WINDOW_TYPE"))
                finally:
                    session.press("OK", root=box)
                    session.wait_until_no_box()


if __name__ == "__main__":
    PROGRAM, work_dir = suite_arguments()
    run_suite(lambda: session.logs() if session else "")
