"""One run of the real Zelvano program on its own X server, seen through the
accessibility bus (AT-SPI) and driven by real X11 input events.

The session starts Xvfb on a free display (and, if asked, the openbox window
manager on it), starts the program with the xcb platform, accessibility on
and a German locale, and finds the program on the accessibility bus of the
D-Bus session this process runs in (started by dbus-run-session). Every
process it starts lives in a process group of its own and is ended in
stop(), also when a test fails; a watchdog ends them and this process when
the whole run takes too long (Processes, which the Wayland run shares).
"""

import json
import os
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
# The application title of the build under test, the caption of its window
# and boxes: CTest passes it, run.sh reads it from the build's version header.
TITLE = os.environ.get("ZELVANO_TITLE", "")
# The build's zelvano-cli-manual, which writes the page descriptions as JSON
# (--pages): CTest passes it, run.sh finds it beside the program.
CLI_MANUAL = os.environ.get("ZELVANO_CLI_MANUAL", "")


class SessionError(Exception):
    pass


def wait_for(predicate, timeout=5.0, what="a condition"):
    """Polls predicate() until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.03)


class Processes:
    """The processes of one run, each the leader of a process group of its
    own, and a watchdog that ends them and this process when the run takes
    longer than its deadline."""

    def __init__(self, work_dir, deadline_seconds):
        self.work_dir = work_dir
        self.deadline_seconds = deadline_seconds
        self.started = []  # (name, Popen)
        self.runtime_dir = None
        self._watchdog = None

    def begin(self):
        """Starts the watchdog and makes the run's runtime folder (mode
        0700), which is returned and removed again by end_all()."""
        os.makedirs(self.work_dir, exist_ok=True)
        self._watchdog = threading.Timer(self.deadline_seconds, self._expire)
        self._watchdog.daemon = True
        self._watchdog.start()
        self.runtime_dir = tempfile.mkdtemp(prefix="zelvano-e2e-")
        return self.runtime_dir

    def start(self, name, command, env=None, log_name=None, **options):
        """Starts a command with its output in WORK_DIR/<log_name or name>.log."""
        with open(os.path.join(self.work_dir, (log_name or name) + ".log"), "wb") as log:
            options.setdefault("stdout", log)
            process = subprocess.Popen(command, env=env, stderr=log, stdin=subprocess.DEVNULL,
                                       start_new_session=True, **options)
        self.started.append((name, process))
        return process

    def end(self, process):
        """Ends one process's group: SIGTERM, then SIGKILL after 3 s."""
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait(timeout=3)

    def end_all(self):
        if self._watchdog:
            self._watchdog.cancel()
        for _, process in reversed(self.started):
            self.end(process)
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def _expire(self):
        sys.stderr.write(f"\nThe end-to-end run took longer than {self.deadline_seconds} s; "
                         "ending it.\n")
        sys.stderr.flush()
        for _, process in self.started:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        os._exit(124)

    def start_xvfb(self):
        """Starts Xvfb on a free display, which it reports itself; returns
        the display's name."""
        read_end, write_end = os.pipe()
        self.start("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                            f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-noreset"],
                   log_name="xvfb", pass_fds=(write_end,), stdout=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                raise SessionError("Xvfb did not report its display")
            number += chunk
        os.close(read_end)
        return ":" + number.decode().strip()

    def start_openbox(self, display, config_home):
        """Starts openbox with its default configuration (a user's own is
        kept out by an empty XDG_CONFIG_HOME) and waits until it has
        finished starting, as a desktop's window manager has long before a
        program starts.

        Announcing itself on the root window (_NET_SUPPORTING_WM_CHECK) is
        not enough: openbox does that early, and a window mapped during the
        rest of its start-up stays unmanaged until some other event reaches
        openbox. Its --startup command runs once it has started."""
        started = os.path.join(config_home, "openbox-started")
        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=config_home)
        self.start("openbox", ["openbox", "--sm-disable",
                               "--startup", "touch " + shlex.quote(started)], env=env)
        wait_for(lambda: os.path.exists(started), timeout=10,
                 what="openbox to finish starting")


def run_x_tool(command, display=None, check=False):
    env = dict(os.environ, DISPLAY=display) if display else None
    result = subprocess.run(command, capture_output=True, text=True, timeout=10,
                            stdin=subprocess.DEVNULL, env=env)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed: {result.stderr.strip()}")
    return result.stdout


def program_environment(runtime_dir, platform="xcb"):
    """The environment the program runs in: accessibility on, the German
    locale, a runtime folder of the run's own, scaling and input methods of
    the calling desktop left out; the given Qt platform, or (None) none, as
    when the user names none."""
    env = dict(os.environ)
    env.update({
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "LC_ALL": "de_DE.UTF-8",  # the decimal comma; Qt reads the name
        "XDG_RUNTIME_DIR": runtime_dir,
    })
    for variable in ("QT_IM_MODULE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"):
        env.pop(variable, None)
    if platform:
        env["QT_QPA_PLATFORM"] = platform
    return env


def start_suite(runner):
    """Starts what a suite's tests run on (a Session, or the Wayland run's
    compositor); when starting fails, the processes started so far are ended
    before the error goes on."""
    try:
        runner.start()
    except BaseException:
        runner.stop()
        raise


def page_descriptions():
    """The calculator pages as the build describes them (calc/pages.h and each
    page's header), in tab order: [{"name", "tab", "fields": [{"key", "name",
    "unit"}, ...]}, ...]."""
    if not CLI_MANUAL:
        raise SessionError("ZELVANO_CLI_MANUAL is not set: the build's zelvano-cli-manual")
    return json.loads(subprocess.run([CLI_MANUAL, "--pages"], check=True,
                                     stdout=subprocess.PIPE).stdout)


def suite_arguments():
    """A suite's PROGRAM and WORK_DIR, the first two arguments, as absolute
    paths; the rest are unittest's options (run_suite)."""
    if not TITLE:
        sys.exit("ZELVANO_TITLE is not set: the title of the program under test")
    return os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])


def run_suite(failure_report):
    """Runs the tests of the suite started as the main program, with the
    unittest options after PROGRAM and WORK_DIR, and exits with 0 when all
    passed; otherwise writes failure_report() to standard error first."""
    result = unittest.main(module="__main__", argv=[sys.argv[0], "-v", *sys.argv[3:]],
                           exit=False).result
    if not result.wasSuccessful():
        sys.stderr.write(failure_report())
    sys.exit(0 if result.wasSuccessful() else 1)


class Session:
    def __init__(self, program, work_dir, deadline_seconds, window_manager=None):
        self.program = program
        self.work_dir = work_dir
        self.window_manager = window_manager  # None or "openbox"
        self.processes = Processes(work_dir, deadline_seconds)
        self.runtime_dir = None
        self.program_process = None
        self.app = None  # the program's accessible application
        self.window_id = None  # the main window's X11 id
        self._fields = None  # field name -> [field]
        self._tabs = self._pages = None  # caption -> tab, page
        # Started on the display before the program, if given (a screen reader).
        self.before_program = None

    # ------------------------------------------------------------------
    # Start and stop

    def start(self):
        self.runtime_dir = self.processes.begin()
        display = self.processes.start_xvfb()
        os.environ["DISPLAY"] = display
        if self.window_manager == "openbox":
            config_home = os.path.join(self.runtime_dir, "config")
            os.mkdir(config_home)
            self.processes.start_openbox(display, config_home)
        if self.before_program:
            self.before_program()

        program = self.processes.start("zelvano", [self.program],
                                       env=program_environment(self.runtime_dir))
        self.program_process = program

        import pyatspi  # after DISPLAY is set; talks to this D-Bus session
        self.pyatspi = pyatspi
        self.app = wait_for(lambda: self._find_application(program.pid), timeout=15,
                            what="Zelvano on the accessibility bus")
        wait_for(lambda: self.find_all(role="text"), timeout=10,
                 what="the main window's fields")
        try:
            self.window_id = wait_for(self._find_main_window, timeout=10,
                                      what="the main window on the X server")
        except AssertionError as error:
            raise AssertionError(f"{error}; the X server's windows:\n"
                                 + self.x("xwininfo", "-root", "-tree", check=False)) from None

    def _find_application(self, pid):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            try:
                if application is not None and application.get_process_id() == pid:
                    return application
            except Exception:  # an application that went away meanwhile
                continue
        return None

    def _find_main_window(self):
        ids = self.x_windows_named(TITLE)
        return ids[0] if len(ids) == 1 else None

    def stop(self):
        self.processes.end_all()

    def logs(self):
        """The output of every process the run started, each under the name
        of its log: what a failure report shows."""
        parts = []
        for name in sorted(os.listdir(self.work_dir)):
            if name.endswith(".log"):
                with open(os.path.join(self.work_dir, name), encoding="utf-8",
                          errors="replace") as log:
                    parts.append(f"--- {name} ---\n{log.read()}")
        return "\n".join(parts) + "\n"

    # ------------------------------------------------------------------
    # The accessibility tree

    def _walk(self, accessible, showing):
        """The accessible and its descendants; with `showing`, only those
        shown (a hidden page hides everything on it)."""
        if showing and not self.showing(accessible):
            return
        yield accessible
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is not None:
                yield from self._walk(child, showing)

    def showing(self, accessible):
        return accessible.getState().contains(self.pyatspi.STATE_SHOWING)

    def has_role(self, accessible, *roles):
        """Whether the accessible has one of the roles, named as AT-SPI's
        constants are ("push button": ROLE_PUSH_BUTTON). Compared as
        constants: the names AT-SPI gives them change between versions
        (at-spi2-core 2.53 calls a push button "button")."""
        return accessible.getRole() in [
            getattr(self.pyatspi, "ROLE_" + role.upper().replace(" ", "_")) for role in roles]

    def find_all(self, role=None, name=None, root=None, showing=True):
        found = []
        for accessible in self._walk(root or self.app, showing):
            if name is not None and accessible.name != name:
                continue
            if role is not None and not self.has_role(accessible, role):
                continue
            found.append(accessible)
        return found

    def find(self, role, name, root=None):
        """The one showing accessible of this role and name."""
        found = self.find_all(role=role, name=name, root=root)
        if len(found) != 1:
            raise AssertionError(f"{len(found)} showing {role} named {name!r}, expected one")
        return found[0]

    def field(self, name):
        """The showing field of this name. The fields of all pages are
        looked up once, since every page's field has a name of its own."""
        if self._fields is None:
            self._fields = {}
            for field in self.find_all(role="text", showing=False):
                self._fields.setdefault(field.name, []).append(field)
        fields = self._fields.get(name, [])
        if len(fields) != 1 or not self.showing(fields[0]):
            raise AssertionError(f"no one showing field named {name!r}")
        return fields[0]

    def text(self, accessible):
        return accessible.queryText().getText(0, -1)

    def set_text(self, accessible, text):
        accessible.queryEditableText().setTextContents(text)
        wait_for(lambda: self.text(accessible) == text, what=f"the text {text!r}")

    def do_action(self, accessible, action_name):
        action = accessible.queryAction()
        for index in range(action.nActions):
            if action.getName(index) == action_name:
                action.doAction(index)
                return
        raise AssertionError(f"{accessible.name!r} has no action {action_name!r}")

    def press(self, button_name, root=None):
        """Presses the one showing button of that name, on the page shown
        unless a root (such as a box) is given."""
        if root is None:
            root = self.shown_page()
        self.do_action(self.find("push button", button_name, root=root), "Press")

    def _look_up_tabs(self):
        """Tabs and pages are looked up once: they stay for the whole run."""
        if self._tabs is None:
            self._tabs = {tab.name: tab for tab in self.find_all(role="page tab", showing=False)}
            self._pages = {page.name: page for page in self.find_all(role="panel", showing=False)
                           if page.name in self._tabs}

    def tab(self, caption):
        self._look_up_tabs()
        return self._tabs[caption]

    def pages(self):
        """Each tab's page by the tab's caption."""
        self._look_up_tabs()
        return self._pages

    def shown_page(self):
        shown = [page for page in self.pages().values() if self.showing(page)]
        if len(shown) != 1:
            raise AssertionError(f"{len(shown)} pages shown, expected one")
        return shown[0]

    def select_tab(self, caption):
        self.do_action(self.tab(caption), "Press")
        page = self.pages()[caption]
        wait_for(lambda: self.showing(page), what=f"the page {caption!r}")
        return page

    def boxes(self):
        """The open notice and error boxes: the program's dialogs (the
        notice box) and alerts (the error box)."""
        found = []
        for index in range(self.app.childCount):
            try:
                child = self.app.getChildAtIndex(index)
                if child is not None and self.has_role(child, "alert", "dialog") \
                        and self.showing(child):
                    found.append(child)
            except Exception:  # a box that closed meanwhile
                continue
        return found

    def wait_for_box(self):
        return wait_for(lambda: self.boxes(), what="a notice or error box")[0]

    def wait_until_no_box(self):
        wait_for(lambda: not self.boxes(), what="the box to close")

    # ------------------------------------------------------------------
    # The X server

    def x(self, *command, check=True):
        """Runs an X11 tool on the session's display and returns its output."""
        return run_x_tool(command, check=check)

    def x_windows_named(self, title):
        output = self.x("xdotool", "search", "--onlyvisible", "--name",
                        "^" + title.replace(".", r"\.") + "$", check=False)
        return [line for line in output.split() if line]

    def click(self, accessible, button=1):
        """A real mouse click in the middle of the accessible's area; buttons
        4 and 5 turn the wheel up and down."""
        extents = accessible.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        x = extents.x + extents.width // 2
        y = extents.y + extents.height // 2
        # No --sync: it waits for a motion that never comes when the pointer
        # is there already.
        self.x("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def focus_window(self, window_id=None):
        self.x("xdotool", "windowfocus", "--sync", window_id or self.window_id)

    def keys(self, *names):
        self.x("xdotool", "key", "--clearmodifiers", "--delay", "15", *names)

    def type(self, text):
        self.x("xdotool", "type", "--clearmodifiers", "--delay", "15", text)

    def screenshot(self, path, window_id=None, settled_seconds=1.0):
        """Saves a PNG of the window once it has looked the same for
        settled_seconds, so that a repaint still under way (a tab losing its
        hover look once the pointer has left, which a program under an
        emulator may take long to draw) does not end up in it."""
        previous, same_since = None, None
        deadline = time.monotonic() + 20
        while True:
            self.x("import", "-window", window_id or self.window_id, path)
            with open(path, "rb") as picture:
                current = picture.read()
            now = time.monotonic()
            if current != previous:
                previous, same_since = current, now
            elif now - same_since >= settled_seconds:
                return
            if now > deadline:
                raise AssertionError(f"the window kept changing while {path} was taken")
            time.sleep(0.1)

    def unfocus_windows(self):
        """Gives the keyboard to the root window: the program's windows are
        drawn as inactive."""
        root = self.x("xwininfo", "-root").split("Window id:")[1].split()[0]
        self.x("xdotool", "windowfocus", str(int(root, 16)))
