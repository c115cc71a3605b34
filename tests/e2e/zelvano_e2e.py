"""End-to-end tests of the real Zelvano program on a real X server.

An assistive tool's view: every field is found by its accessible name, filled
and read through AT-SPI; buttons are pressed and tabs switched through their
actions; the notice and error boxes are read and closed the same way. A
keyboard user's view: real X11 key events typed by xdotool into a field. And
the window as the X server sees it: its size and its size hints.

Usage (inside a D-Bus session, with the system Python that has pyatspi):
    zelvano_e2e.py PROGRAM WORK_DIR [unittest options, e.g. -k Keyboard]
WORK_DIR receives the program's log and a screenshot of each page.
"""

import os
import unittest

from session import (SCREEN_HEIGHT, SCREEN_WIDTH, TITLE, Session, page_descriptions, run_suite,
                     start_suite, suite_arguments, wait_for)

LAUNCH, CAPACITY, SPEED, ABOUT = "Z-Izuze v1.1", "Rarize-Zudor v1.0", "km/h to m/s v1.0", "Über Zelvano"


def invalid(text, isolated=False):
    """The error box's text for a field text that is no number: the text as
    it stands, or (a text that sets a direction of its own) set apart by
    invisible marks (left-to-right mark, first strong isolate ... pop
    directional isolate)."""
    if isolated:
        text = "\u200e\u2068%s\u2069" % text
    return "'%s' ist kein gültiger Gleitkommawert." % text

# Each field of each page: its accessible name (the label without its colon)
# and its description (the unit). What an assistive tool hears is what these
# tests check, so it is written out here; before any test runs it is held
# to the build's page descriptions (fields_against_descriptions).
FIELDS = {
    LAUNCH: [("Anfangsgeschwindigkeit", "m/s"), ("Zielgeschwindigkeit", "m/s"),
             ("Zeit", "s"), ("Beschleunigung", "G")],
    CAPACITY: [("Zug-Kapazität", "Rider"), ("Interval", "s"), ("Kapzität", "Rider/h")],
    SPEED: [("km/h", "km/h"), ("m/s", "m/s")],
    ABOUT: [],
}


def fields_against_descriptions(pages):
    """What FIELDS says otherwise than the page descriptions `pages`
    (page_descriptions()), one line each; empty when they agree. The
    calculator pages come first, in tab order; a field without a unit is
    described by its name."""
    problems = []
    calculators = [caption for caption in FIELDS if caption != ABOUT]
    described = [page["tab"] for page in pages]
    if calculators != described:
        problems.append("FIELDS has the calculator pages %s, calc/pages.h describes %s"
                        % (calculators, described))
    for page in pages:
        fields = [(field["name"], field["unit"] or field["name"]) for field in page["fields"]]
        if page["tab"] in FIELDS and FIELDS[page["tab"]] != fields:
            problems.append("FIELDS[%r] is %s, calc/%s.h describes %s"
                            % (page["tab"], FIELDS[page["tab"]], page["name"], fields))
    return problems



def described(name, unit):
    """A field's accessible description: its unit, said to be the unit
    where it is part of the name (a screen reader leaves out a description
    that the name holds: "G" of "Beschleunigung")."""
    if unit != name and unit.lower() in name.lower():
        return "Einheit: " + unit
    return unit


session = None
work_dir = None


def setUpModule():
    global session
    problems = fields_against_descriptions(page_descriptions())
    if problems:
        raise AssertionError("zelvano_e2e.py disagrees with the page descriptions:\n  "
                             + "\n  ".join(problems))
    # Set before it starts, so that a failed start still reports its logs.
    session = Session(PROGRAM, work_dir, deadline_seconds=90)
    start_suite(session)


def tearDownModule():
    if session:
        session.stop()


class PageTest(unittest.TestCase):
    """Each test opens the page it needs and empties it first."""

    def open_page(self, caption):
        page = session.select_tab(caption)
        for name, _ in FIELDS[caption]:
            session.set_text(session.field(name), "")
        return page

    def fill(self, values):
        for name, text in values.items():
            session.set_text(session.field(name), text)

    def texts(self, caption):
        return {name: session.text(session.field(name)) for name, _ in FIELDS[caption]}

    def tearDown(self):
        # A box left open would block every later test: it is closed, and
        # the test that left it fails, naming it.
        left = []
        for box in session.boxes():
            left.append(box.description or box.name)
            session.press("OK", root=box)
        session.wait_until_no_box()
        if left:
            raise AssertionError("a box was left open (closed now): %r" % left)


class AccessibleNamesTest(PageTest):
    def test_the_window_is_a_frame_named_by_its_caption(self):
        frames = [child for child in (session.app.getChildAtIndex(i)
                                      for i in range(session.app.childCount))
                  if session.has_role(child, "frame")]
        self.assertEqual([frame.name for frame in frames], [TITLE])

    def test_each_tab_shows_its_page_named_like_the_tab(self):
        tabs = session.find_all(role="page tab")
        self.assertEqual([tab.name for tab in tabs], list(FIELDS))
        for caption in list(FIELDS)[1:] + list(FIELDS)[:1]:
            with self.subTest(page=caption):
                session.select_tab(caption)
                self.assertEqual([page.name for page in session.find_all(role="panel")
                                  if page.name in FIELDS], [caption])
                # Qt 6.4 reports the current tab as focused, later versions as selected.
                current = [tab.name for tab in session.find_all(role="page tab")
                           if tab.getState().contains(session.pyatspi.STATE_SELECTED)
                           or tab.getState().contains(session.pyatspi.STATE_FOCUSED)]
                self.assertEqual(current, [caption])

    def test_the_about_page_is_described_by_its_tab(self):
        # No control on the About page takes the focus: its tab carries what
        # the page says, in reading order, and the badge is a named picture.
        page = session.select_tab(ABOUT)
        description = session.tab(ABOUT).description
        for line in ["Zelvano ist ein multifunktionales Tool zur Berechnung diverser",
                     "Version: 1.0.0", "Build-Nr.: 37",
                     "Creative Commons BY-NC-ND Zelvano steht unter der Lizenz Creative"
                     " Commons Namensnennung – Nicht kommerziell – Keine Bearbeitungen"]:
            self.assertIn(line, description)
        self.assertEqual([image.name for image in session.find_all(role="image", root=page)],
                         ["Creative Commons BY-NC-ND"])
        self.assertEqual([tab.description for tab in session.find_all(role="page tab")
                          if tab.name != ABOUT], ["", "", ""])

    def test_each_field_is_named_by_its_label_and_described_by_its_unit(self):
        for caption, fields in FIELDS.items():
            page = self.open_page(caption)
            shown = session.find_all(role="text")
            self.assertEqual([(field.name, field.description) for field in shown],
                             [(name, described(name, unit)) for name, unit in fields],
                             f"the fields shown on {caption}")
            self.assertEqual([field.name for field in session.find_all(role="text", root=page)],
                             [name for name, _ in fields])
            for field in shown:
                with self.subTest(field=field.name):
                    labels = [relation.getTarget(0) for relation in field.getRelationSet()
                              if relation.getRelationType() == session.pyatspi.RELATION_LABELLED_BY]
                    self.assertEqual([label.name for label in labels], [field.name + ":"])

    def test_each_calculator_page_shows_one_compute_and_one_clear_button(self):
        for caption in (caption for caption in FIELDS if caption != ABOUT):
            with self.subTest(page=caption):
                page = session.select_tab(caption)
                for name in ("Berechnen", "Löschen"):
                    self.assertEqual(len(session.find_all(role="push button", name=name)), 1)
                    session.find("push button", name, root=page)


class CalculatorPagesTest(PageTest):
    # page, the values filled in, the field computed and its text
    CASES = [
        (LAUNCH, {"Anfangsgeschwindigkeit": "0", "Zielgeschwindigkeit": "30", "Zeit": "3"},
         "Beschleunigung", "1,02"),
        (LAUNCH, {"Anfangsgeschwindigkeit": "0", "Zielgeschwindigkeit": "30", "Beschleunigung": "1"},
         "Zeit", "3,1"),
        (CAPACITY, {"Zug-Kapazität": "20", "Interval": "60"}, "Kapzität", "1200"),
        (CAPACITY, {"Zug-Kapazität": "30", "Kapzität": "1400"}, "Interval", "77,14"),
        (SPEED, {"km/h": "100"}, "m/s", "27,77777778"),
        (SPEED, {"m/s": "10"}, "km/h", "36,00"),
    ]

    def test_compute_fills_the_empty_field(self):
        for caption, values, result_field, expected in self.CASES:
            with self.subTest(page=caption, computes=result_field):
                self.open_page(caption)
                self.fill(values)
                session.press("Berechnen")
                field = session.field(result_field)
                wait_for(lambda: session.text(field), what=f"a result in {result_field}")
                self.assertEqual(session.text(field), expected)
                self.assertEqual(session.boxes(), [])

    def test_a_page_keeps_its_values_while_another_is_shown(self):
        self.open_page(SPEED)
        self.fill({"km/h": "120"})
        self.open_page(CAPACITY)
        self.fill({"Interval": "7"})
        session.select_tab(SPEED)
        self.assertEqual(self.texts(SPEED), {"km/h": "120", "m/s": ""})
        session.select_tab(CAPACITY)
        self.assertEqual(self.texts(CAPACITY), {"Zug-Kapazität": "", "Interval": "7", "Kapzität": ""})

    def test_clear_empties_only_its_own_page(self):
        self.open_page(SPEED)
        self.fill({"km/h": "5", "m/s": "1"})
        for caption, values in [
            (LAUNCH, {"Anfangsgeschwindigkeit": "1", "Zielgeschwindigkeit": "2",
                      "Zeit": "3", "Beschleunigung": "4"}),
            (CAPACITY, {"Zug-Kapazität": "1", "Interval": "2", "Kapzität": "3"}),
        ]:
            with self.subTest(page=caption):
                self.open_page(caption)
                self.fill(values)
                session.press("Löschen")
                wait_for(lambda: not any(self.texts(caption).values()),
                         what=f"the fields of {caption} to be emptied")
        session.select_tab(SPEED)
        self.assertEqual(self.texts(SPEED), {"km/h": "5", "m/s": "1"})
        session.press("Löschen")
        wait_for(lambda: self.texts(SPEED) == {"km/h": "", "m/s": ""},
                 what="the speed converter to be emptied")


class BoxesTest(PageTest):
    # page, the values filled in, the box's text, a field that keeps its text
    NOTICES = [
        (LAUNCH, {"Anfangsgeschwindigkeit": "0", "Zielgeschwindigkeit": "30",
                  "Zeit": "3", "Beschleunigung": "1"}, "Bitte nur drei Werte angeben!"),
        (CAPACITY, {"Zug-Kapazität": "20", "Interval": "60", "Kapzität": "1200"},
         "Bitte nur zwei Werte angeben!"),
        (SPEED, {"km/h": "1,2,3", "m/s": "1"}, "Bitte nur einen Wert angeben!"),
    ]
    ERRORS = [
        (LAUNCH, {"Anfangsgeschwindigkeit": "10", "Zielgeschwindigkeit": "20",
                  "Beschleunigung": "0"}, "Gleitkommadivision durch Null."),
        (LAUNCH, {"Anfangsgeschwindigkeit": "10", "Zielgeschwindigkeit": "10",
                  "Beschleunigung": "0"}, "Ungültige Gleitkommaoperation."),
        (CAPACITY, {"Zug-Kapazität": "1,2,3", "Interval": "60"}, invalid("1,2,3")),
        (SPEED, {"km/h": "1,2,3"}, invalid("1,2,3")),
        (SPEED, {"km/h": "\u202e12"}, invalid("\u202e12", isolated=True)),
    ]

    def check_box(self, expected_text, error):
        """The open box: an error box is an alert with an error icon, a
        notice box a dialog without one; either holds its text once, in its
        one label (and not as its description too, which would have it read
        twice)."""
        box = session.wait_for_box()
        self.assertEqual(box.name, TITLE)
        role = "alert" if error else "dialog"
        self.assertTrue(session.has_role(box, role), f"the box is a {box.getRoleName()}, not a {role}")
        self.assertEqual(box.description, "")
        self.assertEqual([label.name for label in session.find_all(role="label", root=box)
                          if label.name], [expected_text])
        self.assertEqual([image.name for image in session.find_all(role="image", root=box)],
                         ["Fehler"] if error else [])
        self.assertEqual([button.name for button in session.find_all(role="push button", root=box)],
                         ["OK"])
        session.press("OK", root=box)
        session.wait_until_no_box()

    def test_notice_is_a_dialog_with_its_text_and_changes_no_field(self):
        for caption, values, text in self.NOTICES:
            with self.subTest(page=caption):
                self.open_page(caption)
                self.fill(values)
                session.press("Berechnen")
                self.check_box(text, error=False)
                self.assertEqual(self.texts(caption), values)

    def test_error_box_is_an_alert_with_the_message_and_changes_no_field(self):
        for caption, values, text in self.ERRORS:
            with self.subTest(page=caption, message=text):
                self.open_page(caption)
                self.fill(values)
                before = self.texts(caption)
                session.press("Berechnen")
                self.check_box(text, error=True)
                self.assertEqual(self.texts(caption), before)

    def test_the_program_computes_again_after_an_error(self):
        self.open_page(LAUNCH)
        self.fill({"Anfangsgeschwindigkeit": "10", "Zielgeschwindigkeit": "20", "Beschleunigung": "0"})
        session.press("Berechnen")
        self.check_box("Gleitkommadivision durch Null.", error=True)
        session.set_text(session.field("Beschleunigung"), "1")
        session.press("Berechnen")
        field = session.field("Zeit")
        wait_for(lambda: session.text(field), what="the time")
        self.assertEqual(session.text(field), "1,0")

    def test_enter_and_escape_close_a_box(self):
        for key in ("Return", "Escape"):
            with self.subTest(key=key):
                self.open_page(SPEED)
                self.fill({"km/h": "1", "m/s": "2"})
                session.press("Berechnen")
                session.wait_for_box()
                boxes = wait_for(lambda: [w for w in session.x_windows_named(TITLE)
                                          if w != session.window_id], what="the box's window")
                session.focus_window(boxes[0])
                session.keys(key)
                session.wait_until_no_box()


class KeyboardTest(PageTest):
    """Real X11 key events into the field named "Zeit"."""

    # what is typed (text) or pressed (keys), starting from a text, and the result
    CASES = [
        ("full stop becomes comma", "", [("type", "1.5")], "1,5"),
        ("keypad decimal becomes comma", "", [("keys", "KP_1", "KP_Decimal", "KP_5")], "1,5"),
        ("letters, signs and blanks are dropped", "", [("type", "1a-2+ E3x")], "123"),
        ("a second comma passes", "", [("type", "1,2,3")], "1,2,3"),
        ("backspace deletes before the caret", "123", [("keys", "End", "BackSpace")], "12"),
        ("delete deletes after the caret", "123", [("keys", "Home", "Delete")], "23"),
        ("cursor keys move the caret", "13", [("keys", "End", "Left"), ("type", "2")], "123"),
        ("enter and escape do nothing", "5", [("keys", "End", "Return", "Escape")], "5"),
        ("ctrl+h deletes like backspace", "123", [("keys", "End", "ctrl+h")], "12"),
        ("ctrl+backspace does nothing", "123", [("keys", "End", "ctrl+BackSpace")], "123"),
        ("ctrl+v does not paste", "7", [("keys", "End", "ctrl+v")], "7"),
        ("ctrl+a, ctrl+x and ctrl+z do nothing", "78", [("keys", "End", "ctrl+a", "ctrl+x", "ctrl+z")], "78"),
    ]

    def setUp(self):
        self.open_page(LAUNCH)
        session.focus_window()
        self.field = session.field("Zeit")

    def type_into_field(self, start, actions):
        session.set_text(self.field, start)
        session.click(self.field)
        wait_for(lambda: self.field.getState().contains(session.pyatspi.STATE_FOCUSED),
                 what="the field to take the focus")
        for kind, *arguments in actions:
            if kind == "type":
                session.type(*arguments)
            else:
                session.keys(*arguments)
        # The events are queued in order: a final digit at the end marks
        # that every one before it has been handled.
        session.keys("End", "9")
        wait_for(lambda: session.text(self.field).endswith("9"), what="the marker digit")
        return session.text(self.field)[:-1]

    def test_keys_typed_into_a_field(self):
        for description, start, actions, expected in self.CASES:
            with self.subTest(description):
                self.assertEqual(self.type_into_field(start, actions), expected)

    def test_a_text_with_a_line_break_is_taken_up_to_it(self):
        # As an assistive tool sets a field's whole text.
        for given, kept in (("30\r\n", "30"), ("1\n2", "1"), ("\n5", "")):
            with self.subTest(text=given):
                self.field.queryEditableText().setTextContents(given)
                wait_for(lambda: session.text(self.field) == kept, what=f"the text {kept!r}")

    def test_the_clipboard_is_pasted_by_shift_insert_but_not_by_ctrl_v(self):
        # Copy "-3" from another field through the accessibility bus.
        source = session.field("Anfangsgeschwindigkeit")
        session.set_text(source, "-3")
        source.queryEditableText().copyText(0, 2)
        self.assertEqual(self.type_into_field("", [("keys", "ctrl+v")]), "")
        self.assertEqual(self.type_into_field("", [("keys", "shift+Insert")]), "-3")


class ContextMenuTest(PageTest):
    """The menu key in a field opens its context menu, whose German entries
    are chosen by their mnemonics with real X11 key events: "Einfügen" (E)
    pastes, "Rückgängig" (R) takes the paste back. (The entries' names and
    states are checked offscreen, tests/ui/fields_and_boxes_test.cpp.)"""

    @staticmethod
    def shown_windows():
        """The program's windows that are mapped (xdotool's search leaves
        out the menu's override-redirect window)."""
        tree = session.x("xwininfo", "-root", "-children")
        ids = [line.split()[0] for line in tree.splitlines()
               if line.strip().startswith("0x") and f'"{TITLE}"' in line]
        return {window for window in ids
                if "IsViewable" in session.x("xwininfo", "-id", window, check=False)}

    def open_menu(self, field):
        session.focus_window()
        session.click(field)
        wait_for(lambda: field.getState().contains(session.pyatspi.STATE_FOCUSED),
                 what="the field to take the focus")
        before = self.shown_windows()
        session.keys("Menu")
        # The menu is a window of its own, captioned like the program's.
        wait_for(lambda: self.shown_windows() - before, what="the context menu")

    def test_the_menu_pastes_and_undoes_by_its_german_mnemonics(self):
        self.open_page(LAUNCH)
        source = session.field("Anfangsgeschwindigkeit")
        session.set_text(source, "-3")
        source.queryEditableText().copyText(0, 2)
        field = session.field("Zeit")
        session.set_text(field, "1")
        self.open_menu(field)
        session.keys("e")
        wait_for(lambda: session.text(field) == "1-3", what="the pasted text after the 1")
        self.open_menu(field)
        session.keys("r")
        wait_for(lambda: session.text(field) == "1", what="the paste undone")


class KeyboardNavigationTest(PageTest):
    """Working with the keyboard alone, through real X11 key events (and the
    mouse wheel, which must not change the page)."""

    def focused(self, roles=("text", "push button")):
        return [accessible.name for accessible in session.find_all()
                if session.has_role(accessible, *roles)
                and accessible.getState().contains(session.pyatspi.STATE_FOCUSED)]

    def test_arrow_keys_on_the_tabs_switch_pages(self):
        self.open_page(LAUNCH)
        session.focus_window()
        session.click(session.tab(LAUNCH))
        for key, caption in [("Right", CAPACITY), ("Right", SPEED), ("Right", ABOUT),
                             ("Left", SPEED), ("Left", CAPACITY), ("Left", LAUNCH)]:
            with self.subTest(key=key, page=caption):
                session.keys(key)
                wait_for(lambda: [page.name for page in session.find_all(role="panel")
                                  if page.name in FIELDS] == [caption],
                         what=f"{caption} as the only page shown")

    def shown(self):
        return [page.name for page in session.find_all(role="panel") if page.name in FIELDS]

    def test_ctrl_tab_switches_pages_from_anywhere(self):
        self.open_page(LAUNCH)
        session.focus_window()
        session.click(session.field("Zeit"))
        wait_for(lambda: self.focused() == ["Zeit"], what="the focus on Zeit")
        # The focus leaves a page that goes, for the new page's first control.
        for keys, caption, focus in [("ctrl+Tab", CAPACITY, ["Interval"]),
                                     ("ctrl+Tab", SPEED, ["km/h"]),
                                     ("ctrl+shift+Tab", CAPACITY, ["Interval"]),
                                     ("ctrl+shift+Tab", LAUNCH, ["Anfangsgeschwindigkeit"]),
                                     ("ctrl+shift+Tab", ABOUT, []),  # around to the last
                                     ("ctrl+Tab", LAUNCH, [])]:  # and back to the first
            with self.subTest(keys=keys, page=caption):
                session.keys(keys)
                wait_for(lambda: self.shown() == [caption], what=f"{caption} as the only page shown")
                wait_for(lambda: self.focused() == focus, what=f"the focus on {focus}")

    def test_return_and_keypad_enter_press_the_focused_button(self):
        self.open_page(SPEED)
        self.fill({"km/h": "100"})
        session.focus_window()
        session.click(session.field("m/s"))
        wait_for(lambda: self.focused() == ["m/s"], what="the focus on m/s")
        session.keys("Return")  # in a field: nothing
        session.keys("Tab")
        wait_for(lambda: self.focused() == ["Berechnen"], what="the focus on Berechnen")
        self.assertEqual(session.text(session.field("m/s")), "")
        session.keys("Return")
        wait_for(lambda: session.text(session.field("m/s")) == "27,77777778", what="the result")
        session.keys("Tab")
        wait_for(lambda: self.focused() == ["Löschen"], what="the focus on Löschen")
        session.keys("KP_Enter")
        wait_for(lambda: self.texts(SPEED) == {"km/h": "", "m/s": ""}, what="the page emptied")
        self.assertEqual(session.boxes(), [])

    def test_the_wheel_over_the_tabs_changes_nothing(self):
        self.open_page(CAPACITY)
        session.focus_window()
        field = session.field("Interval")
        session.click(field)
        wait_for(lambda: self.focused() == ["Interval"], what="the focus on Interval")
        for button in (4, 4, 5, 5, 5):
            session.click(session.tab(CAPACITY), button=button)
        # A digit typed after the wheel: once it is in the field, the wheel
        # has been handled too.
        session.keys("9")
        wait_for(lambda: session.text(field) == "9", what="the marker digit")
        self.assertEqual(self.shown(), [CAPACITY])

    def test_the_tab_key_follows_each_page_s_tab_order(self):
        for caption, order in [
            (LAUNCH, ["Anfangsgeschwindigkeit", "Zielgeschwindigkeit", "Zeit", "Beschleunigung",
                      "Berechnen", "Löschen"]),
            # the top field of the capacity page comes last
            (CAPACITY, ["Interval", "Kapzität", "Berechnen", "Löschen", "Zug-Kapazität"]),
            (SPEED, ["km/h", "m/s", "Berechnen", "Löschen"]),
        ]:
            with self.subTest(page=caption):
                self.open_page(caption)
                session.focus_window()
                session.click(session.field(order[0]))
                wait_for(lambda: self.focused() == [order[0]], what=f"the focus on {order[0]}")
                for name in order[1:]:
                    session.keys("Tab")
                    wait_for(lambda: self.focused() == [name], what=f"the focus on {name}")


class WindowTest(unittest.TestCase):
    def test_window_is_430_by_300_centred_and_not_resizable(self):
        info = session.x("xwininfo", "-id", session.window_id)
        values = dict(map(str.strip, line.split(": ", 1)) for line in info.splitlines() if ": " in line)
        self.assertEqual((values["Width"], values["Height"]), ("430", "300"))
        self.assertEqual((values["Absolute upper-left X"], values["Absolute upper-left Y"]),
                         (str((SCREEN_WIDTH - 430) // 2), str((SCREEN_HEIGHT - 300) // 2)))
        hints = session.x("xprop", "-id", session.window_id, "WM_NORMAL_HINTS")
        self.assertIn("program specified minimum size: 430 by 300", hints)
        self.assertIn("program specified maximum size: 430 by 300", hints)

    def test_window_asks_to_stay_on_top(self):
        state = session.x("xprop", "-id", session.window_id, "_NET_WM_STATE")
        self.assertIn("_NET_WM_STATE_ABOVE", state)

    def test_window_carries_the_program_icon(self):
        # The icon follows right after the window's first paint.
        wait_for(lambda: "Icon (128 x 128)" in session.x("xprop", "-id", session.window_id, "-len", "8",
                                                        "_NET_WM_ICON", check=False),
                 what="the window's 128 x 128 icon")


class ScreenshotTest(PageTest):
    # each page with a computed example, saved as WORK_DIR/<file>.png (the
    # README shows a copy of them from docs/screenshots)
    PAGES = [
        (LAUNCH, "launch", {"Anfangsgeschwindigkeit": "0", "Zielgeschwindigkeit": "30", "Zeit": "3"},
         "Beschleunigung"),
        (CAPACITY, "capacity", {"Zug-Kapazität": "30", "Interval": "60"}, "Kapzität"),
        (SPEED, "speed", {"km/h": "100"}, "m/s"),
        (ABOUT, "about", {}, None),
    ]

    def test_a_screenshot_of_each_page(self):
        for caption, file_name, values, result_field in self.PAGES:
            with self.subTest(page=caption):
                self.open_page(caption)
                # A mouse click on the tab as well: the page stays, and the
                # keyboard focus goes to the tabs, as at start-up.
                tab = session.tab(caption)
                session.click(tab)
                wait_for(lambda: tab.getState().contains(session.pyatspi.STATE_FOCUSED),
                         what="the focus on the tab")
                # The window drawn inactive and without hover, whatever ran before.
                session.x("xdotool", "mousemove", "0", "0")
                session.unfocus_windows()
                self.fill(values)
                if result_field:
                    session.press("Berechnen")
                    field = session.field(result_field)
                    wait_for(lambda: session.text(field), what="the result")
                path = os.path.join(work_dir, file_name + ".png")
                session.screenshot(path)
                size = session.x("identify", "-format", "%w %h", path)
                self.assertEqual(size, "430 300")


if __name__ == "__main__":
    PROGRAM, work_dir = suite_arguments()
    run_suite(lambda: session.logs() if session else "")
