"""End-to-end test of Zelvano with a real screen reader: Debian's Orca,
speaking through speech-dispatcher, driven by real X11 keys on Xvfb under
openbox, as a blind user drives the window.

Orca runs with settings of its own (a private HOME, XDG folders and
preferences folder with a user-settings.conf that turns off key echo, braille
and sounds) and the German locale (a LOCPATH of the run's own, made with
localedef). speech-dispatcher runs with a configuration of its own and one
output module, speech_to_file.py, which writes every utterance to a file as
Orca hands it over (no symbols spelled out, no sound device needed). What
is spoken is read from that file: each step presses its keys and then
waits, with a deadline of its own, until the words it expects have been
said. ZELVANO_ORCA_DEBUG=1 also has
Orca write its debug file (orca-debug.out in WORK_DIR), which slows it down.

The steps run in order, each going on from where the last left the window:
the start, the pages and the About page, each calculator page with Tab and
Shift+Tab (every field with its label, unit and whole value), a notice box
and an error box, word and line moves at the end of a field, and Backspace
in a long text.

Usage (inside a D-Bus session, with the system Python that has pyatspi):
    orca_e2e.py PROGRAM WORK_DIR [unittest options]
"""

import json
import os
import re
import subprocess
import time
import unittest

from session import Session, TITLE, run_suite, start_suite, suite_arguments, wait_for

LAUNCH, CAPACITY, SPEED, ABOUT = "Z-Izuze v1.1", "Rarize-Zudor v1.0", "km/h to m/s v1.0", "Über Zelvano"
# Orca's German for the roles it names: a tab, and a button (Orca 43 says
# "Druckknopf", Orca 48 "Knopf"). A page is "Panel" in Orca 43 and not named
# by its role in Orca 48.
TAB = "Seitenreiter"


def button(name):
    """The button of that name, as either Orca says it."""
    return re.compile(r"%s (Druckknopf|Knopf)\b" % re.escape(name))


# How long one step may take until its words are said. Orca answers a key
# within a fraction of a second; the rest is room for a loaded machine.
STEP_SECONDS = 15

session = None
reader = None

# Orca's settings for the run: no echo of keys, words or sentences (what is
# checked is what Orca says of the window), no braille display to look for,
# no sounds; the rest as Orca comes.
ORCA_SETTINGS = {
    "enableKeyEcho": False,
    "enableEchoByCharacter": False,
    "enableEchoByWord": False,
    "enableEchoBySentence": False,
    "enableTutorialMessages": False,
    "enableBraille": False,
    "enableSound": False,
    "presentToolTips": False,
}


def alone():
    """What runs Orca in a process id namespace of its own, where it sees no
    other process: Orca will not start while another process named orca runs
    for the same user, and its --replace would kill every such process on
    the machine (pgrep -u), also those of other runs. Where no namespace can
    be made with a /proc of its own (as in a chroot, whose root is no mount
    point), Orca runs as it is: alone there, as in a fresh root."""
    namespace = ["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"]
    made = subprocess.run(namespace + ["true"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0
    return namespace if made else []


def spoken_form(text):
    """A text as the file of utterances has it: blanks and line breaks as
    one blank."""
    return re.sub(r"\s+", " ", text).strip()


def said_in(part, said):
    """Whether `said` holds the text `part`, or a match of the pattern `part`."""
    return part.search(said) is not None if isinstance(part, re.Pattern) else part in said


class ScreenReader:
    """speech-dispatcher and Orca, started in the session's process groups."""

    def __init__(self, session):
        self.session = session
        self.spoken_file = os.path.join(session.work_dir, "spoken.txt")
        self.debug_file = os.path.join(session.work_dir, "orca-debug.out")

    def start(self):
        runtime = self.session.runtime_dir
        locales = os.path.join(runtime, "locales")
        os.makedirs(locales)
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                        os.path.join(locales, "de_DE.UTF-8")], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        open(self.spoken_file, "w").close()
        socket = self._start_speech_dispatcher(runtime)
        home = os.path.join(runtime, "home")
        preferences = os.path.join(home, "orca")
        os.makedirs(preferences)
        with open(os.path.join(preferences, "user-settings.conf"), "w") as conf:
            json.dump({"general": ORCA_SETTINGS, "pronunciations": {}, "keybindings": {},
                       "profiles": {"default": dict(ORCA_SETTINGS, profile=["Default", "default"],
                                                    pronunciations={}, keybindings={})}},
                      conf)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"), LOCPATH=locales,
                   LC_ALL="de_DE.UTF-8", LANGUAGE="de", SPEECHD_ADDRESS="unix_socket:" + socket)
        command = alone() + ["orca", "-u", preferences]
        if os.environ.get("ZELVANO_ORCA_DEBUG"):
            command += ["--debug-file", self.debug_file]
        self.session.processes.start("orca", command, env=env)
        wait_for(lambda: "Bildschirmleser an" in self.said_since(0), timeout=30,
                 what="Orca to start speaking")

    def _start_speech_dispatcher(self, runtime):
        """speech-dispatcher with the one output module, which writes each
        utterance to the file (speech_to_file.py); returns its socket."""
        config = os.path.join(runtime, "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        module = os.path.join(os.path.dirname(os.path.abspath(__file__)), "speech_to_file.py")
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write('AddModule "said" "%s" "said.conf"\n'
                       'DefaultModule said\nDefaultLanguage "de"\n'
                       'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       # What Orca hands over, without symbols spelled out.
                       'SymbolsPreproc "no"\n' % module)
        with open(os.path.join(config, "modules", "said.conf"), "w") as conf:
            conf.write('SpokenFile "%s"\n' % self.spoken_file)
        socket = os.path.join(runtime, "speech-dispatcher.sock")
        self.session.processes.start("speech-dispatcher", [
            "speech-dispatcher", "--run-single", "--timeout", "0", "-c", "unix_socket",
            "-S", socket, "-C", config, "-L", self.session.work_dir])
        wait_for(lambda: os.path.exists(socket), timeout=10, what="speech-dispatcher's socket")
        return socket

    def mark(self):
        """Where the utterances to come begin."""
        return os.path.getsize(self.spoken_file)

    def said_since(self, mark):
        with open(self.spoken_file, "rb") as spoken:
            spoken.seek(mark)
            return spoken_form(spoken.read().decode("utf-8", errors="replace"))

    def hear(self, keys=(), expect=(), settle=0.0, timeout=STEP_SECONDS):
        """Presses the keys one by one (a text to type is a list of one
        string) and returns what Orca says from then on: once it has said
        every text of `expect`, or after `timeout` seconds; with `settle`,
        once it has then said nothing more for that many seconds."""
        mark = self.mark()
        for key in keys:
            if isinstance(key, list):
                self.session.type(key[0])
            else:
                self.session.keys(key)
        deadline = time.monotonic() + timeout
        said = self.said_since(mark)
        while not all(said_in(part, said) for part in expect) and time.monotonic() < deadline:
            time.sleep(0.03)
            said = self.said_since(mark)
        if settle:
            quiet_since, size = time.monotonic(), self.mark()
            while time.monotonic() - quiet_since < settle and time.monotonic() < deadline:
                time.sleep(0.03)
                if self.mark() != size:
                    quiet_since, size = time.monotonic(), self.mark()
            said = self.said_since(mark)
        return said


def setUpModule():
    global session, reader
    session = Session(PROGRAM, work_dir, deadline_seconds=90, window_manager="openbox")
    reader = ScreenReader(session)
    session.before_program = reader.start
    start_suite(session)
    session.focus_window()


def tearDownModule():
    if session:
        session.stop()


class ScreenReaderTest(unittest.TestCase):
    """The steps run in order, each going on from where the last left the window."""

    def hears(self, keys, *parts, settle=0.0):
        """Orca says each of the parts (a text, or a pattern to search for)
        after the keys."""
        said = reader.hear(keys, expect=parts, settle=settle)
        for part in parts:
            self.assertTrue(said_in(part, said), f"after {keys}, Orca did not say {part!r}, "
                            f"but: {said!r}")
        return said

    def hears_field(self, keys, name, value, unit=None):
        """The field of that name gets the focus and is read with its unit
        and its whole value."""
        parts = [name, value] + ([unit] if unit else [])
        said = self.hears(keys, *parts)
        self.assertRegex(said, r"(^|\s)%s(\s|\.|$)" % re.escape(value),
                         f"after {keys}, not the whole value {value!r}: {said!r}")
        return said

    def test_01_start_says_the_frame_and_the_tabs(self):
        said = wait_for(lambda: (lambda said: said if LAUNCH + " " + TAB in said else None)(
            reader.said_since(0)), timeout=STEP_SECONDS, what="Orca to say the first tab")
        self.assertIn(TITLE + " Rahmen", said)

    def test_02_the_pages_are_said_as_they_are_switched(self):
        self.hears(["ctrl+Tab"], CAPACITY + " " + TAB)
        self.hears(["ctrl+Tab"], SPEED + " " + TAB)

    def test_03_the_about_page_is_read_when_it_is_shown(self):
        said = self.hears(["ctrl+Tab"], ABOUT + " " + TAB, "Version: 1.0.0", "Build-Nr.: 37",
                          "Creative Commons BY-NC-ND", "Nicht kommerziell",
                          "Veränderung sind untersagt.")
        self.assertNotIn("kommer-", said)
        self.hears(["ctrl+Tab"], LAUNCH + " " + TAB)

    def test_04_the_about_page_is_read_in_flat_review_when_shown_again(self):
        # Back on a page met before: its labels are "visible" to Orca again.
        self.hears(["ctrl+shift+Tab"], ABOUT + " " + TAB)
        self.hears(["KP_Up"], LAUNCH, ABOUT)  # flat review: the line of the tabs
        self.hears(["KP_Prior"], "Zelvano – ein Werkzeug der Zelvano-Entwickler")
        self.hears(["KP_Prior"], "Zelvano ist ein multifunktionales Tool")
        self.hears(["ctrl+Tab"], LAUNCH + " " + TAB)

    def test_05_the_launch_page_reads_every_field_with_unit_and_value(self):
        self.hears(["Tab"], "Anfangsgeschwindigkeit", "m/s")
        self.hears([["5"], "Tab"], "Zielgeschwindigkeit")
        self.hears([["35"], "Tab"], "Zeit")
        self.hears([["3"], "Tab"], "Beschleunigung", "Einheit: G")
        self.hears(["Tab"], button("Berechnen"))
        session.keys("Return")
        field = session.field("Beschleunigung")
        wait_for(lambda: session.text(field) == "1,02", timeout=STEP_SECONDS,
                 what="the acceleration to be computed")
        # Back through the page: each field with its unit and its whole value.
        self.hears_field(["shift+Tab"], "Beschleunigung", "1,02", "Einheit: G")
        self.hears_field(["shift+Tab"], "Zeit", "3")
        self.hears_field(["shift+Tab"], "Zielgeschwindigkeit", "35", "m/s")
        self.hears_field(["shift+Tab"], "Anfangsgeschwindigkeit", "5", "m/s")

    def test_06_a_notice_is_read_once_as_a_dialog(self):
        for name in ["Zielgeschwindigkeit", "Zeit", "Beschleunigung", "Berechnen"]:
            self.hears(["Tab"], name)
        said = self.hears(["Return"], TITLE, "Bitte nur drei Werte angeben!", button("OK"),
                          settle=0.5)
        self.assertEqual(said.count("Bitte nur drei Werte angeben!"), 1, said)
        self.assertIn("Dialog", said)
        self.assertNotIn("Alarm", said)
        self.hears(["Return"], button("Berechnen"))  # the box closes, the focus is back

    def test_07_the_capacity_page_goes_in_its_tab_order(self):
        # From a control of the page, Ctrl+Tab takes the focus to the first
        # control of the next page.
        self.hears(["ctrl+Tab"], CAPACITY, "Interval", "s")
        self.hears([["60"], "Tab"], "Kapzität", "Rider/h")
        self.hears([["16457"], "Tab"], button("Berechnen"))
        session.keys("Return")
        field = session.field("Zug-Kapazität")
        wait_for(lambda: session.text(field), timeout=STEP_SECONDS,
                 what="the riders per train to be computed")
        riders = session.text(field)
        self.hears(["Tab"], button("Löschen"))
        self.hears_field(["Tab"], "Zug-Kapazität", riders, "Rider")
        # And back: the same order the other way, Interval and Kapzität now
        # with their whole values.
        self.hears(["shift+Tab"], button("Löschen"))
        self.hears(["shift+Tab"], button("Berechnen"))
        self.hears_field(["shift+Tab"], "Kapzität", "16457", "Rider/h")
        self.hears_field(["shift+Tab"], "Interval", "60")

    def test_08_an_error_box_is_read_once_as_an_alert(self):
        self.hears(["ctrl+Tab"], SPEED, "km/h")
        self.hears([["1,2,3"], "Tab"], "m/s")
        self.hears(["Tab"], button("Berechnen"))
        message = "'1,2,3' ist kein gültiger Gleitkommawert."
        said = self.hears(["Return"], "Alarm", TITLE, message, button("OK"), settle=0.5)
        self.assertEqual(said.count(message), 1, said)
        self.assertNotIn("Dialog", said)
        self.hears(["Return"], button("Berechnen"))

    def test_09_the_speed_page_reads_its_fields_with_their_values(self):
        self.hears(["shift+Tab"], "m/s")
        self.hears_field(["shift+Tab"], "km/h", "1,2,3")
        self.hears([["0,3125"], "Tab"], "m/s")
        self.hears(["Tab"], button("Berechnen"))
        session.keys("Return")
        field = session.field("m/s")
        wait_for(lambda: session.text(field) == "0,08680556", timeout=STEP_SECONDS,
                 what="the speed to be converted")
        self.hears_field(["shift+Tab"], "m/s", "0,08680556")
        self.hears_field(["shift+Tab"], "km/h", "0,3125")

    def test_10_word_and_line_moves_at_the_end_of_a_field(self):
        # Each Ctrl+Right has Orca ask for the word at the cursor, the last
        # ones at the end of the text, as End, Up and Down have it ask for
        # the line there.
        reader.hear(["Home", "ctrl+Right", "ctrl+Right", "ctrl+Right", "ctrl+Right", "End", "Up",
                     "Down"], timeout=1)
        # The window still answers: Orca reads the line (flat review), and
        # the field still takes keys.
        self.hears(["KP_Up"], "0,3125")
        self.hears(["End", "BackSpace"], "5")
        self.assertEqual(session.text(session.field("km/h")), "0,312")

    def test_11_backspace_in_a_long_text_says_the_deleted_character(self):
        field = session.field("km/h")
        session.set_text(field, "7" * 10002 + "89")
        said = self.hears(["End", "BackSpace"], "9", settle=0.5)
        self.assertLess(len(said), 200, "Orca read more than the deleted character")
        self.assertEqual(len(session.text(field)), 10003)


if __name__ == "__main__":
    PROGRAM, work_dir = suite_arguments()
    run_suite(lambda: session.logs() + "--- spoken.txt ---\n" + reader.said_since(0) + "\n"
              if session and reader else "")
