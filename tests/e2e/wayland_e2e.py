"""End-to-end tests on a Wayland session: which display platform the real
Zelvano program takes.

A headless weston with XWayland stands in for a Wayland desktop. The program
starts as a desktop starts it there: XDG_SESSION_TYPE=wayland, the Wayland
display, XWayland's X display, no QT_QPA_PLATFORM. With WAYLAND_DEBUG=client
its log holds every request it makes as a Wayland client, so a run on
XWayland leaves no Wayland request in it, and a native Wayland run shows its
window's title.

weston's own X window manager knows no _NET_WM_STATE_ABOVE (GNOME's and
KDE's do, as openbox does in openbox_e2e.py), and its desktop shell put the
window at the centred place it asks for in some runs and at the top-left
corner in others. So the window's requests are read from weston's log of X11
events (its xwm-wm-x11 scope): the stay-on-top state set before mapping, and
the centred position and size at the map request. weston 10 (Debian 12)
reports no frame, and there the window is 430 x 300 itself; weston 14
(Debian 13) reports its frame in _NET_FRAME_EXTENTS, shadow included, and
there the frame the user sees, without the shadow, is 430 x 300 and
centred.

Usage:
    wayland_e2e.py PROGRAM WORK_DIR [unittest options]
"""

import os
import re
import time
import unittest

from session import (SCREEN_HEIGHT, SCREEN_WIDTH, TITLE, Processes, program_environment, run_suite,
                     run_x_tool, start_suite, suite_arguments, wait_for)

LEFT, TOP = (SCREEN_WIDTH - 430) // 2, (SCREEN_HEIGHT - 300) // 2
WAYLAND_TITLE = f'set_title("{TITLE}")'  # as WAYLAND_DEBUG writes the request
WESTON_SHADOW = 32  # the shadow weston draws around a frame, on each side

compositor = None
work_dir = None


class Compositor:
    """weston on the headless backend with XWayland, and the program runs
    in its session."""

    def __init__(self, work_dir):
        self.processes = Processes(work_dir, deadline_seconds=90)
        self.work_dir = work_dir
        self.runtime_dir = None
        self.wayland_display = f"wayland-zelvano-{os.getpid()}"
        self.x_display = None
        self.log_path = os.path.join(work_dir, "weston.log")
        self.runs = 0

    def start(self):
        self.runtime_dir = self.processes.begin()
        make_x11_socket_folder()
        if os.path.exists(self.log_path):
            os.remove(self.log_path)  # weston appends to it
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime_dir)
        for variable in ("WAYLAND_DISPLAY", "DISPLAY"):
            env.pop(variable, None)
        self.processes.start(
            "weston", ["weston", "--backend=headless-backend.so", f"--width={SCREEN_WIDTH}",
                       f"--height={SCREEN_HEIGHT}", f"--socket={self.wayland_display}",
                       "--xwayland", "--no-config", "--idle-time=0",
                       "--logger-scopes=log,xwm-wm-x11", f"--log={self.log_path}"],
            env=env, log_name="weston-output")
        self.x_display = wait_for(self._x_display, timeout=15, what="weston's X display")
        wait_for(lambda: os.path.exists(os.path.join(self.runtime_dir, self.wayland_display)),
                 what="weston's Wayland display")

    def _x_display(self):
        found = re.search(r"xserver listening on display (:\d+)", self.log())
        return found.group(1) if found else None

    def stop(self):
        self.processes.end_all()

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def session_environment(self, x_server=True):
        """The environment of a program started on this Wayland desktop."""
        env = program_environment(self.runtime_dir, platform=None)
        env.update({"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": self.wayland_display,
                    "WAYLAND_DEBUG": "client"})
        if x_server:
            env["DISPLAY"] = self.x_display
        else:
            env.pop("DISPLAY", None)
        return env

    def run(self, program, env, arguments=()):
        """Starts the program; returns its process and the path of its log."""
        self.runs += 1
        name = f"zelvano-{self.runs}"
        process = self.processes.start(name, [program, *arguments], env=env)
        return process, os.path.join(self.work_dir, name + ".log")

    def x(self, *command):
        return run_x_tool(command, display=self.x_display)

    def x_windows_of(self, pid):
        """The program's visible X windows named like the main window."""
        output = self.x("xdotool", "search", "--onlyvisible", "--pid", str(pid),
                        "--name", "^" + re.escape(TITLE) + "$")
        return [line for line in output.split() if line]


def make_x11_socket_folder():
    """weston binds XWayland's sockets in /tmp/.X11-unix itself and, unlike an
    X server, does not make that folder: on a machine where no X server has
    run yet it is missing. Made as X servers make it, for every user."""
    folder = "/tmp/.X11-unix"
    try:
        os.mkdir(folder)
    except FileExistsError:
        return
    os.chmod(folder, 0o1777)  # the umask left out the sticky and write bits


def setUpModule():
    global compositor
    # Set before it starts, so that a failed start still reports its logs.
    compositor = Compositor(work_dir)
    start_suite(compositor)


def tearDownModule():
    if compositor:
        compositor.stop()


def read(path):
    with open(path, encoding="utf-8", errors="replace") as log:
        return log.read()


def states_asked_for(window, log):
    """The window states a window asked for in weston's log. Qt both sets an
    unmapped window's _NET_WM_STATE and sends the requests to add the states;
    weston logs the property only if it watched the window in time, which it
    may not yet do a millisecond after the window was created, so the requests
    count as well (weston logs their atoms by number)."""
    states = re.findall(rf"window {int(window)}, _NET_WM_STATE: ATOM/32[^\n]*: ([^\n]*)", log)
    added = rf"XCB_CLIENT_MESSAGE \(_NET_WM_STATE 1 (\d+) (\d+) \d+ \d+ win {int(window)}\)"
    for atoms in re.findall(added, log):
        states += [atom_name(atom) for atom in atoms if atom != "0"]
    return " ".join(states)


def window_geometry(window):
    """An X window's place on the screen and size: x, y, width, height."""
    info = compositor.x("xwininfo", "-id", window)
    values = dict(map(str.strip, line.split(": ", 1)) for line in info.splitlines() if ": " in line)
    return tuple(int(values[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y",
                                              "Width", "Height"))


def atom_name(number):
    output = compositor.x("xlsatoms", "-range", f"{number}-{number}").split()
    return output[1] if len(output) == 2 else number


class PlatformTest(unittest.TestCase):
    def tearDown(self):
        for name, process in compositor.processes.started:
            if name.startswith("zelvano"):
                compositor.processes.end(process)

    def test_on_a_wayland_session_the_window_is_on_xwayland_centred_fixed_and_on_top(self):
        process, log_path = compositor.run(PROGRAM, compositor.session_environment())
        window = wait_for(lambda: (compositor.x_windows_of(process.pid) or [None])[0],
                          timeout=15, what="the main window on XWayland")
        hints = compositor.x("xprop", "-id", window, "WM_NORMAL_HINTS")
        if "_NET_FRAME_EXTENTS" in compositor.x("xprop", "-root", "_NET_SUPPORTED"):
            width, height = self.check_frame_seen_is_430_by_300_and_centred(window)
            # Resized to fit the frame, the window's hints say its place in
            # the frame (Qt's), which weston, placing at the map request,
            # does not read.
            hints = compositor.x("xprop", "-id", window, "WM_NORMAL_HINTS")
        else:
            width, height = 430, 300
            self.assertEqual(window_geometry(window)[2:], (width, height))
            self.assertIn(f"user specified location: {LEFT}, {TOP}", hints)
        self.assertIn(f"program specified minimum size: {width} by {height}", hints)
        self.assertIn(f"program specified maximum size: {width} by {height}", hints)
        # Where and how the window was when the program asked to map it, and
        # the state it asked for before, as weston's log of X11 events shows.
        log = compositor.log()
        map_request = re.search(rf"XCB_MAP_REQUEST \(window {int(window)}, [^)]*\)", log)
        self.assertIsNotNone(map_request, "no map request for the window")
        self.assertIn(f"430x300 @ {LEFT},{TOP})", map_request.group(0))
        self.assertIn("_NET_WM_STATE_ABOVE", states_asked_for(window, log[:map_request.start()]))
        time.sleep(0.3)
        self.assertNotIn("xdg_toplevel", read(log_path), "Wayland requests from an XWayland window")

    def check_frame_seen_is_430_by_300_and_centred(self, window):
        """weston from 14 on frames the window and reports the frame in
        _NET_FRAME_EXTENTS, with the shadow it draws around it; the user sees
        the frame (border and title bar) without the shadow, and that is
        430 wide and 300 high, or higher where its title bar would leave the
        pages' controls too little room, centred as the window asked to be
        (the frame's top-left corner where a 430 x 300 one is centred)."""
        def extents():
            found = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                              compositor.x("xprop", "-id", window, "_NET_FRAME_EXTENTS"))
            return tuple(int(value) for value in found.groups()) if found else None
        left, right, top, bottom = wait_for(extents, timeout=10, what="the frame's extents")
        self.assertTrue(min(left, right, top, bottom) >= WESTON_SHADOW,
                        f"weston's frame {left, right, top, bottom} holds no shadow")
        seen = (left - WESTON_SHADOW, right - WESTON_SHADOW, top - WESTON_SHADOW,
                bottom - WESTON_SHADOW)
        least = (430 - seen[0] - seen[1], 300 - seen[2] - seen[3])

        def fitted():
            width, height = window_geometry(window)[2:]
            return (width, height) if width == least[0] and height >= least[1] else None
        client = wait_for(fitted, timeout=10,
                          what=f"a client area of {least[0]} x {least[1]} or higher in a frame of "
                               f"{seen} without its shadow, not {window_geometry(window)[2:]}")
        x, y = window_geometry(window)[:2]
        self.assertEqual((x - seen[0], y - seen[2]), (LEFT, TOP), "the frame seen is not centred")
        return client

    def test_the_users_choice_of_wayland_wins(self):
        for what, env_changes, arguments in [
            ("QT_QPA_PLATFORM=wayland", {"QT_QPA_PLATFORM": "wayland"}, ()),
            ("-platform wayland", {}, ("-platform", "wayland")),
            ("-platform=wayland", {}, ("-platform=wayland",)),
        ]:
            with self.subTest(what):
                env = dict(compositor.session_environment(), **env_changes)
                self.check_runs_on_wayland(*compositor.run(PROGRAM, env, arguments))

    def test_without_an_x_server_the_program_takes_wayland(self):
        process, log_path = compositor.run(PROGRAM, compositor.session_environment(x_server=False))
        self.check_runs_on_wayland(process, log_path)
        self.assertNotIn("could not connect to display", read(log_path))

    def check_runs_on_wayland(self, process, log_path):
        wait_for(lambda: WAYLAND_TITLE in read(log_path), timeout=15,
                 what="the main window as a Wayland toplevel")
        time.sleep(0.3)
        self.assertEqual(compositor.x_windows_of(process.pid), [])
        self.assertIsNone(process.poll(), "the program ended")
        compositor.processes.end(process)


if __name__ == "__main__":
    PROGRAM, work_dir = suite_arguments()
    run_suite(lambda: "--- weston's log ---\n" + compositor.log()[-4000:] if compositor else "")
