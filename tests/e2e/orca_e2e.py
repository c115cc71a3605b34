"""End-to-end test of Zelvano with a real screen reader: Debian's Orca,
speaking through speech-dispatcher, driven by real X11 keys on Xvfb.

Orca runs with settings of its own (a private HOME, XDG folders and
preferences folder) and the German locale (a LOCPATH of the run's own, made
with localedef). speech-dispatcher runs with a configuration of its own: its
generic output module writes every utterance to a file instead of a sound
device (ALSA's null device stands in for one). What Orca says is read from
its debug file ("SPEECH OUTPUT: '...'"), and the first utterance is checked
to have gone through speech-dispatcher too.

Usage (inside a D-Bus session, with the system Python that has pyatspi):
    orca_e2e.py PROGRAM WORK_DIR [unittest options]
"""

import os
import re
import subprocess
import time
import unittest

from session import Session, TITLE, run_suite, start_suite, suite_arguments, wait_for

LAUNCH, CAPACITY, SPEED, ABOUT = "Z-Izuze v1.1", "Rarize-Zudor v1.0", "km/h to m/s v1.0", "Über Zelvano"
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:voice=\w+)?\s*\{")

session = None
work_dir = None


class ScreenReader:
    """speech-dispatcher and Orca, started in the session's process groups."""

    def __init__(self, session):
        self.session = session
        self.debug_file = os.path.join(session.work_dir, "orca-debug.out")
        self.spoken_file = os.path.join(session.work_dir, "speech-dispatcher-said.txt")
        self.mark = 0

    def start(self):
        runtime = self.session.runtime_dir
        locales = os.path.join(runtime, "locales")
        os.makedirs(locales)
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                        os.path.join(locales, "de_DE.UTF-8")], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        config = os.path.join(runtime, "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write('AddModule "said" "sd_generic" "said.conf"\n'
                       'DefaultModule said\nDefaultLanguage "de"\n'
                       'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
        with open(os.path.join(config, "modules", "said.conf"), "w") as conf:
            # $DATA comes escaped for the shell, to stand in double quotes.
            conf.write('GenericExecuteSynth "printf \'%%s\\\\n\' \\"$DATA\\" >> %s"\n'
                       'GenericLanguage "de" "de" "utf-8"\n'
                       'AddVoice "de" "MALE1" "de"\n' % self.spoken_file)
        socket = os.path.join(runtime, "speech-dispatcher.sock")
        processes = self.session.processes
        processes.start("speech-dispatcher", [
            "speech-dispatcher", "--run-single", "--timeout", "0", "-c", "unix_socket",
            "-S", socket, "-C", config, "-L", self.session.work_dir])
        wait_for(lambda: os.path.exists(socket), timeout=10, what="speech-dispatcher's socket")
        home = os.path.join(runtime, "home")
        preferences = os.path.join(home, "orca")
        os.makedirs(preferences)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"), LOCPATH=locales,
                   LC_ALL="de_DE.UTF-8", LANGUAGE="de", SPEECHD_ADDRESS="unix_socket:" + socket)
        processes.start("orca", ["orca", "--replace", "-u", preferences,
                                 "--debug-file", self.debug_file], env=env)
        wait_for(lambda: "Bildschirmleser an" in " ".join(self.all_spoken()), timeout=20,
                 what="Orca to start speaking")

    def all_spoken(self):
        try:
            with open(self.debug_file, encoding="utf-8", errors="replace") as debug:
                return [match.group(1) for match in SPOKEN.finditer(debug.read())]
        except FileNotFoundError:
            return []

    def spoken(self):
        """What Orca said since the last call of forget()."""
        return self.all_spoken()[self.mark:]

    def forget(self):
        self.mark = len(self.all_spoken())

    def quiet(self, seconds=1.5, timeout=30):
        """Waits until Orca has said nothing new for `seconds`."""
        count, since = -1, time.monotonic()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            now = len(self.all_spoken())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= seconds:
                return
            time.sleep(0.1)

    def hear(self, *keys, expect=(), timeout=20):
        """Presses the keys one by one and returns what Orca said from then
        on, once it has said every text of `expect` (or after `timeout`
        seconds), and a moment more for what belongs to it."""
        self.forget()
        for key in keys:
            self.session.keys(key)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            said = " | ".join(self.spoken())
            if said and all(part in said for part in expect):
                time.sleep(0.3)
                break
            time.sleep(0.05)
        return " | ".join(self.spoken())


def setUpModule():
    global session, reader
    session = Session(PROGRAM, work_dir, deadline_seconds=110)
    reader = ScreenReader(session)
    session.before_program = reader.start
    start_suite(session)
    session.focus_window()


def tearDownModule():
    if session:
        session.stop()


class ScreenReaderTest(unittest.TestCase):
    """The steps run in order, each going on from where the last left the window."""

    def hears(self, keys, *parts):
        said = reader.hear(*keys, expect=parts)
        for part in parts:
            self.assertIn(part, said, f"after {keys}, Orca said: {said!r}")
        return said

    def test_1_start_says_the_frame_and_the_tabs(self):
        wait_for(lambda: LAUNCH + " Seitenreiter-Liste" in " ".join(reader.all_spoken()),
                 timeout=10, what="Orca to say the tabs")
        self.assertIn(TITLE + " Rahmen", " ".join(reader.all_spoken()))
        with open(reader.spoken_file, encoding="utf-8") as through:
            self.assertIn("Bildschirmleser an", through.read())

    def test_2_each_field_is_read_with_its_label_unit_and_value(self):
        pages = [
            (LAUNCH, [("Anfangsgeschwindigkeit", "m/s", "0"), ("Zielgeschwindigkeit", "m/s", "30"),
                      ("Zeit", "s", "3"), ("Beschleunigung", "Einheit: G", "1,02")]),
            (CAPACITY, [("Interval", "s", "60"), ("Kapzität", "Rider/h", "16457")]),
            (SPEED, [("km/h", "km/h", "0,08680556"), ("m/s", "m/s", "7")]),
        ]
        # The values go in first, through the accessibility bus, while the
        # tabs have the focus; then Orca has its say before the keys come.
        for _, fields in pages:
            for name, _, value in fields:
                field = session.find_all(role="text", name=name, showing=False)[0]
                field.queryEditableText().setTextContents(value)
        reader.quiet()
        for index, (caption, fields) in enumerate(pages):
            if index > 0:
                self.hears(["ctrl+Tab"], caption + " Panel")
                reader.quiet()
                self.hears(["shift+Tab"], "Seitenreiter")
            for name, unit, value in fields:
                with self.subTest(page=caption, field=name):
                    self.hears(["Tab"], name + ": Text", value + " ausgewählt", unit)

    def test_3_the_capacity_page_goes_in_its_tab_order(self):
        self.hears(["ctrl+shift+Tab"], CAPACITY + " Panel", "Interval: Text")
        for name in ["Kapzität: Text", "Berechnen Druckknopf", "Löschen Druckknopf",
                     "Zug-Kapazität: Text"]:
            self.hears(["Tab"], name)

    def test_4_word_and_line_moves_at_the_end_of_a_field(self):
        self.hears(["ctrl+Tab"], SPEED + " Panel", "km/h: Text")
        session.set_text(session.field("km/h"), "1,13")
        reader.quiet()
        self.hears(["Home", "ctrl+Right"], "1,13")
        for keys in (["ctrl+Right"], ["ctrl+Right"], ["End", "Up"], ["Down"]):
            reader.hear(*keys, timeout=1)
        # The window still answers, and a field still takes keys.
        self.hears(["BackSpace"], "3")
        self.assertEqual(session.text(session.field("km/h")), "1,1")

    def test_5_backspace_in_a_long_text_says_the_deleted_character(self):
        field = session.field("km/h")
        session.set_text(field, "7" * 10002 + "89")
        reader.quiet()
        said = self.hears(["End", "BackSpace"], "9")
        self.assertLess(len(said), 200, "Orca read more than the deleted character")
        self.assertEqual(len(session.text(field)), 10003)


if __name__ == "__main__":
    PROGRAM, work_dir = suite_arguments()
    run_suite(lambda: session.logs() if session else "")
