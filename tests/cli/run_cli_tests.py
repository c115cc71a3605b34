#!/usr/bin/env python3
"""Runs zelvano-cli as a user would: one case per run (exit status, standard
output, standard error), output that cannot be written, batches against
hand-written expected files, a byte-order mark, a large batch across the
reader's buffer boundaries, per-line flushing on a terminal, lines at and
beyond the longest the batch holds, the memory a very long line costs, and
what the program does when memory runs out (ulimit -v).

    run_cli_tests.py [--run-under WRAPPER] ZELVANO_CLI {one-case|batch|large-batch|terminal|long-lines|memory|memory-limit} [BATCH_DIR]

(memory-sanitized, memory-limit-sanitized: skipped, exit 77, for the
sanitizer build)

--run-under runs the program through WRAPPER, for the Windows build
tools/wine-run.sh (Wine), for the WebAssembly build node. A Windows program
(ZELVANO_CLI ending in .exe) has no SIGPIPE: a reader gone ends it with 74
like an ignored SIGPIPE does on Linux. Under node some cases cannot apply:
node passes the arguments as text (bytes that are no UTF-8 arrive as
U+FFFD), it ignores SIGPIPE (a reader gone ends the program with 74, which
is checked instead), and it opens /dev/null in place of a standard stream
it was started without (a closed standard output is never seen). Under a
wrapper both memory modes are skipped (exit 77), and under Wine the
terminal mode too: getrusage would measure the wrapper's process, Wine's
or node's loader and libraries included, a limit on the address space
(ulimit -v) would hold Wine's or node's own reservations, not the
program's, and Wine's console stands between the program and the terminal
(under node the program asks node, which sees the terminal itself).

The program's version comes from the build (ZELVANO_VERSION in the
environment); the usage line, which lists the pages, is the program's own
(its text is checked against the page descriptions by cli_pages_test).
"""
import os
import pty
import resource
import select
import signal
import subprocess
import sys
import time

ARGS = sys.argv[1:]
WRAPPER = []
if ARGS[:1] == ["--run-under"]:
    WRAPPER = [ARGS[1]]
    ARGS = ARGS[2:]
CLI = ARGS[0]
COMMAND = WRAPPER + [CLI]
WINDOWS = CLI.endswith(".exe")
NODE = bool(WRAPPER) and os.path.basename(WRAPPER[0]) in ("node", "nodejs")
# What the program can be given and meet, by where it runs.
ARGUMENTS_ARE_BYTES = not (WINDOWS or NODE)
SIGPIPE_ENDS_IT = not (WINDOWS or NODE)
SEES_A_CLOSED_STANDARD_OUTPUT = not NODE
VERSION = os.environ.get("ZELVANO_VERSION", "")

GERMAN = {"LC_ALL": "de_DE.UTF-8"}
C_LOCALE = {"LC_ALL": "C"}

LAUNCH_TOO_FEW = "Nichts berechnet: zu wenige Werte – bitte drei der vier Werte angeben.\n"
LAUNCH_GUARD = "Nichts berechnet: Die Zeit muss größer als 0 sein.\n"
CAPACITY_TOO_FEW = "Nichts berechnet: zu wenige Werte – bitte zwei der drei Werte angeben.\n"
CAPACITY_GUARD = "Nichts berechnet: Die Kapazität (Rider/h) muss größer als 0 sein.\n"
SPEED_NONE = "Nichts berechnet: kein Wert – bitte einen der zwei Werte angeben.\n"


def invalid(text):
    return "'%s' ist kein gültiger Gleitkommawert.\n" % text


# Stands for the usage line in the expected output until the program is asked for it.
USAGE = "<usage line>"


def usage(why):
    return "zelvano-cli: %s\n%s" % (why, USAGE)


def refused_separator(separator, shown):
    """A case: --decimal-separator SEPARATOR refused, the message naming it as SHOWN."""
    return (["speed", "--kmh", "3", "--decimal-separator", separator], GERMAN, 64, "",
            usage("ungeeignetes Dezimaltrennzeichen: " + shown))


def accepted_separator(separator):
    """A case: SEPARATOR read and written as the decimal separator."""
    return (["speed", "--decimal-separator", separator, "--ms", "2%s5" % separator], C_LOCALE, 0,
            "km/h: 9%s00\n" % separator, "")


def usage_line():
    """The usage line the program prints after what is wrong."""
    lines = run([], GERMAN).stderr.decode("utf-8").splitlines(keepends=True)
    if len(lines) != 2 or not lines[1].startswith("Aufruf: zelvano-cli "):
        raise AssertionError("no usage line: %r" % (lines,))
    return lines[1]


# (arguments, environment, exit status, standard output, standard error)
ONE_CASES = [
    # The launch page: each of the four fields computed, with its label and unit.
    (["launch", "--initial", "0", "--target", "30", "--time", "3"], GERMAN, 0,
     "Beschleunigung: 1,02 G\n", ""),
    (["launch", "--initial", "30", "--target", "0", "--time", "3"], GERMAN, 0,
     "Beschleunigung: -1,02 G\n", ""),
    (["launch", "--initial", "0", "--target", "30", "--accel", "1"], GERMAN, 0,
     "Zeit: 3,1 s\n", ""),
    (["launch", "--initial", "10", "--time", "3", "--accel", "1"], GERMAN, 0,
     "Zielgeschwindigkeit: 39,41995000 m/s\n", ""),
    (["launch", "--target", "30", "--time", "3", "--accel", "1"], GERMAN, 0,
     "Anfangsgeschwindigkeit: 0,58005000 m/s\n", ""),
    # A field given as "" is empty; the =TEXT form works like a separate argument.
    (["launch", "--initial=0", "--target=30", "--time=", "--accel=1"], GERMAN, 0,
     "Zeit: 3,1 s\n", ""),
    # The text is taken as pasted: no key filter, so a minus reaches the field
    # and a full stop stays a full stop.
    (["launch", "--initial", "0", "--target", "30", "--time", "1.5"], GERMAN, 2, "",
     invalid("1.5")),
    (["launch", "--initial", "0", "--target", "30", "--time", "-3"], GERMAN, 1, "",
     LAUNCH_GUARD),
    # Errors: the error box's text, full stop added after a letter.
    (["launch", "--initial", "10", "--target", "20", "--accel", "0"], GERMAN, 2, "",
     "Gleitkommadivision durch Null.\n"),
    (["launch", "--initial", "10", "--target", "10", "--accel", "0"], GERMAN, 2, "",
     "Ungültige Gleitkommaoperation.\n"),
    (["launch", "--initial", "1e999", "--target", "1", "--time", "1"], GERMAN, 2, "",
     "Gleitkommaüberlauf.\n"),
    (["launch", "--initial", "0", "--target", "30", "--time", "1,2,3"], GERMAN, 2, "",
     invalid("1,2,3")),
    (["launch", "--initial", "0", "--target", "30", "--time", " "], GERMAN, 2, "",
     invalid(" ")),
    # User text is never a format, and non-ASCII text comes back unchanged.
    (["launch", "--initial", "0", "--target", "30", "--time", "%s%n"], GERMAN, 2, "",
     invalid("%s%n")),
    (["launch", "--initial", "0", "--target", "30", "--time", "3 s²"], GERMAN, 2, "",
     invalid("3 s²")),
    # The notice: its text as it stands; nothing is read, so no error follows.
    (["launch", "--initial", "1,2,3", "--target", "2", "--time", "3", "--accel", "4"], GERMAN,
     3, "", "Bitte nur drei Werte angeben!\n"),
    # Nothing computed: the guard (before the invalid text is read) or too few values.
    (["launch", "--initial", "1,2,3", "--target", "30", "--time", "0"], GERMAN, 1, "",
     LAUNCH_GUARD),
    (["launch", "--initial", "10", "--target", "20"], GERMAN, 1, "", LAUNCH_TOO_FEW),
    (["launch"], GERMAN, 1, "", LAUNCH_TOO_FEW),

    # The capacity page.
    (["capacity", "--per-train", "20", "--interval", "60"], GERMAN, 0,
     "Kapzität: 1200 Rider/h\n", ""),
    (["capacity", "--per-train", "32", "--per-hour", "1500"], GERMAN, 0,
     "Interval: 76,80 s\n", ""),
    (["capacity", "--interval", "50", "--per-hour", "1500"], GERMAN, 0,
     "Zug-Kapazität: 21 Rider\n", ""),
    (["capacity", "--per-train", "1", "--interval", "7200"], GERMAN, 0,
     "Kapzität: 0 Rider/h\n", ""),
    (["capacity", "--per-train", "20", "--per-hour", "0"], GERMAN, 1, "", CAPACITY_GUARD),
    (["capacity", "--per-train", "20"], GERMAN, 1, "", CAPACITY_TOO_FEW),
    (["capacity", "--per-train", "10000000000000000", "--interval", "1"], GERMAN, 2, "",
     "Ungültige Gleitkommaoperation.\n"),
    (["capacity", "--per-train", "4,5,6", "--interval", "1,2,3"], GERMAN, 2, "",
     invalid("1,2,3")),
    (["capacity", "--per-train", "20", "--interval", "60", "--per-hour", "1200"], GERMAN, 3,
     "", "Bitte nur zwei Werte angeben!\n"),

    # The speed converter; it has no unit labels.
    (["speed", "--ms", "0,3125"], GERMAN, 0, "km/h: 1,13\n", ""),
    (["speed", "--kmh", "100"], GERMAN, 0, "m/s: 27,77777778\n", ""),
    (["speed", "--ms", "-10"], GERMAN, 0, "km/h: -36,00\n", ""),
    (["speed", "--kmh", "1", "--ms", "x"], GERMAN, 3, "", "Bitte nur einen Wert angeben!\n"),
    (["speed"], GERMAN, 1, "", SPEED_NONE),

    # The decimal separator: the locale's by default, or the option's.
    (["speed", "--kmh", "100"], C_LOCALE, 0, "m/s: 27.77777778\n", ""),
    (["speed", "--kmh", "1,5"], C_LOCALE, 2, "", invalid("1,5")),
    (["speed", "--kmh", "100", "--decimal-separator", "."], GERMAN, 0, "m/s: 27.77777778\n",
     ""),
    (["launch", "--decimal-separator", ".", "--initial", "0", "--target", "30", "--time",
      "1.5"], GERMAN, 0, "Beschleunigung: 2.04 G\n", ""),
    (["speed", "--decimal-separator=,", "--ms", "27,78"], C_LOCALE, 0, "km/h: 100,01\n", ""),
    accepted_separator("·"),

    # Help and version.
    (["--version"], GERMAN, 0, "zelvano-cli %s\n" % VERSION, ""),

    # A malformed command line: what is wrong, then the usage line.
    ([], GERMAN, 64, "", usage("keine Seite angegeben")),
    (["--time", "3"], GERMAN, 64, "", usage("keine Seite angegeben")),
    (["rollercoaster"], GERMAN, 64, "", usage("unbekannte Seite: rollercoaster")),
    (["speed\n"], GERMAN, 64, "", usage("unbekannte Seite: speed\\x0A")),  # stays one line
    (["speed", "launch"], GERMAN, 64, "", usage("überzähliges Argument: launch")),
    (["launch", "--kmh", "3"], GERMAN, 64, "", usage("unbekannte Option für launch: --kmh")),
    (["--kmh", "100", "speed"], GERMAN, 0, "m/s: 27,77777778\n", ""),
    # An option no page knows is named at once; it takes no value, so the
    # word after it is never what the message is about.
    (["launch", "--verbose", "--initial", "0", "--target", "30", "--time", "3"], GERMAN, 64, "",
     usage("unbekannte Option: --verbose")),
    (["speed", "--kmh", "100", "--quiet"], GERMAN, 64, "", usage("unbekannte Option: --quiet")),
    (["--verbose=3", "speed", "--kmh", "1"], GERMAN, 64, "", usage("unbekannte Option: --verbose")),
    (["speed", "--", "--kmh", "1"], GERMAN, 64, "", usage("unbekannte Option: --")),
    (["speed", b"--k\xffmh\t", "1"], GERMAN, 64, "", usage("unbekannte Option: --k\\xFFmh\\x09")),
    # --help, --version and --batch take no value, before or after the page.
    (["--help=1"], GERMAN, 64, "", usage("--help nimmt keinen Wert: --help=1")),
    (["launch", "--help="], GERMAN, 64, "", usage("--help nimmt keinen Wert: --help=")),
    (["--version=x", "speed"], GERMAN, 64, "", usage("--version nimmt keinen Wert: --version=x")),
    (["speed", "--batch=1"], GERMAN, 64, "", usage("--batch nimmt keinen Wert: --batch=1")),
    (["launch", "--time"], GERMAN, 64, "", usage("Wert fehlt für --time")),
    (["launch", "--time", "1", "--time", "2"], GERMAN, 64, "",
     usage("doppelt angegeben: --time")),
    (["speed", "--batch", "--kmh", "3"], GERMAN, 64, "",
     usage("--batch liest die Felder von der Standardeingabe, ohne Feldoptionen")),
    refused_separator("1", "1 (Ziffer)"),
    refused_separator("e", "e (Teil einer Zahl)"),
    refused_separator(" ", "U+0020 (Leerzeichen)"),
    refused_separator("\t", "U+0009 (Steuerzeichen)"),
    # Characters that would break, turn around or hide in the output are
    # named by their code, since they do not show as themselves.
    refused_separator("\u0085", "U+0085 (Steuerzeichen)"),  # NEL, a line break
    refused_separator("\u009f", "U+009F (Steuerzeichen)"),  # the last C1 control
    refused_separator("\u202e", "U+202E (Formatzeichen)"),
    refused_separator("\u200b", "U+200B (Formatzeichen)"),
    refused_separator("\ufeff", "U+FEFF (Formatzeichen)"),
    refused_separator("\u00ad", "U+00AD (Formatzeichen)"),  # the soft hyphen
    refused_separator("\u0301", "U+0301 (kombinierendes Zeichen)"),
    refused_separator("\u0903", "U+0903 (kombinierendes Zeichen)"),  # Mc
    refused_separator("\u20dd", "U+20DD (kombinierendes Zeichen)"),  # Me
    refused_separator("\u2028", "U+2028 (Zeilen- oder Absatztrenner)"),
    refused_separator("\u2029", "U+2029 (Zeilen- oder Absatztrenner)"),
    refused_separator("\ufffd", "U+FFFD (Ersatzzeichen für ein ungültiges Byte)"),
    # Their neighbours are characters like any other.
    accepted_separator("\u00a0"),  # after the C1 controls
    accepted_separator("\u2027"),  # before the line separator
    accepted_separator("\ufffc"),  # after the format characters U+FFF9..U+FFFB
    refused_separator(",,", ",,"),
    refused_separator("", ""),
    # The separator must be one valid UTF-8 character; malformed bytes are
    # named byte by byte.
    refused_separator(b"\xff", "\\xFF"),
    refused_separator(b"\xc3", "\\xC3"),  # cut short
    refused_separator(b"\xc0\xae", "\\xC0\\xAE"),  # an overlong full stop
    refused_separator(b"\xed\xa0\x80", "\\xED\\xA0\\x80"),  # a surrogate
    refused_separator("\U0001F3A2", "\U0001F3A2"),  # valid, but two UTF-16 units

    # A field option stands for a paste: it is taken up to its first line
    # break, as a value copied from a spreadsheet cell or a terminal.
    (["speed", "--kmh", "100\n"], GERMAN, 0, "m/s: 27,77777778\n", ""),
    (["speed", "--kmh", "100\r\n"], GERMAN, 0, "m/s: 27,77777778\n", ""),
    (["speed", "--kmh=36\r"], GERMAN, 0, "m/s: 10,00000000\n", ""),
    (["speed", "--kmh", "1\n2"], GERMAN, 0, "m/s: 0,27777778\n", ""),
    (["speed", "--kmh", "\n5"], GERMAN, 1, "", SPEED_NONE),  # an empty field
    (["speed", "--kmh", "1\u20292"], GERMAN, 2, "", invalid("1\u20292")),  # no line break
    # The error's text as it stands: no marks set the text apart here.
    (["launch", "--initial", "0", "--target", "30", "--time", "\u202e3"], GERMAN, 2, "",
     invalid("\u202e3")),
]


def environment(extra):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env.update(extra)
    return env


def run(args, extra_env, stdin=b""):
    return subprocess.run(COMMAND + args, input=stdin, capture_output=True,
                          env=environment(extra_env), timeout=60)


def unwritable_output():
    """A result, --help and --version that cannot be written end with 74
    and one line on standard error: a full disk, a closed standard output,
    a reader that has gone away while SIGPIPE is ignored. With SIGPIPE as it
    comes, the signal ends the program, as it ends any filter."""
    failures = 0
    commands = [(["--help"], b""), (["--version"], b""), (["speed", "--kmh", "100"], b""),
                (["speed", "--batch"], b"100\t\n")]

    def closed_standard_output():
        os.close(1)

    def ignore_sigpipe():
        signal.signal(signal.SIGPIPE, signal.SIG_IGN)

    def attempt(args, given, stdout, preexec_fn=None):
        return subprocess.run(COMMAND + args, input=given, stdout=stdout, stderr=subprocess.PIPE,
                              env=environment(GERMAN), timeout=60, preexec_fn=preexec_fn)

    prefix = "zelvano-cli: Die Ausgabe konnte nicht geschrieben werden: "
    for args, given in commands:
        with open("/dev/full", "wb") as full:
            results = [("/dev/full", attempt(args, given, full), "kein Platz mehr auf dem Gerät")]
        if SEES_A_CLOSED_STANDARD_OUTPUT:
            results.append(("closed standard output",
                            attempt(args, given, None, closed_standard_output),
                            "ungültiger oder geschlossener Dateideskriptor"))
        reading, writing = os.pipe()
        os.close(reading)
        try:
            results.append(("broken pipe, SIGPIPE ignored", attempt(args, given, writing, ignore_sigpipe),
                            "der Empfänger hat die Verbindung geschlossen (broken pipe)"))
            killed = attempt(args, given, writing)
        finally:
            os.close(writing)
        if not SIGPIPE_ENDS_IT:  # the write fails as if SIGPIPE were ignored
            results.append(("broken pipe", killed,
                            "der Empfänger hat die Verbindung geschlossen (broken pipe)"))
        for what, result, name in results:
            if (result.returncode, result.stderr.decode()) != (74, prefix + name + "\n"):
                failures += 1
                print("FAIL %r, %s: exit %d, stderr %r" % (args, what, result.returncode, result.stderr))
        if SIGPIPE_ENDS_IT and killed.returncode != -signal.SIGPIPE:
            failures += 1
            print("FAIL %r, broken pipe: exit %d, not ended by SIGPIPE" % (args, killed.returncode))
    return failures


def one_case():
    failures = 0
    usage_text = usage_line()
    # Bytes that are no UTF-8 cannot reach a Windows program, whose command
    # line is UTF-16 (Wine decodes such bytes to U+FFFD on the way), nor a
    # program under node, which hands it its arguments as text.
    cases = [case for case in ONE_CASES
             if ARGUMENTS_ARE_BYTES or not any(isinstance(arg, bytes) for arg in case[0])]
    if WINDOWS:  # an invalid byte arrives as U+FFFD, which is refused
        cases.append(refused_separator(
            b"\xff", "U+FFFD (Ersatzzeichen für ein ungültiges Byte)"))
    for args, env, status, out, err in cases:
        err = err.replace(USAGE, usage_text)
        result = run(args, env)
        got = (result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8", "replace"))
        if got != (status, out, err):
            failures += 1
            print("FAIL %r %r\n  expected %r\n  got      %r" % (args, env, (status, out, err), got))
    help_run = run(["speed", "--help"], GERMAN)
    if help_run.returncode != 0 or b"zelvano-cli launch" not in help_run.stdout:
        failures += 1
        print("FAIL --help: %r" % (help_run,))
    # A batch whose input cannot be read (a folder) ends with 74 and says so.
    folder = os.open(os.path.dirname(os.path.abspath(__file__)), os.O_RDONLY)
    try:
        unreadable = subprocess.run(COMMAND + ["speed", "--batch"], stdin=folder, capture_output=True,
                                    env=environment(GERMAN), timeout=60)
    finally:
        os.close(folder)
    if unreadable.returncode != 74 or not unreadable.stderr.startswith(
            "zelvano-cli: Die Eingabe konnte nicht gelesen werden: ".encode()):
        failures += 1
        print("FAIL unreadable input: %r" % (unreadable,))
    failures += unwritable_output()
    print("%d one-case runs, %d failed" % (len(cases) + 2, failures))
    return failures


def batch(directory):
    failures = 0
    runs = 0
    for name in sorted(os.listdir(directory)):
        if not name.endswith(".in"):
            continue
        page, separator_name = name[:-3].split(".")
        separator = {"comma": ",", "point": "."}[separator_name]
        with open(os.path.join(directory, name), "rb") as f:
            given = f.read()
        with open(os.path.join(directory, name[:-3] + ".expected"), "rb") as f:
            expected = f.read()
        # Once with the separator as an option, once from the locale.
        locale = GERMAN if separator == "," else C_LOCALE
        for args, env in (([page, "--batch", "--decimal-separator", separator], {}),
                          ([page, "--batch"], locale)):
            runs += 1
            result = run(args, env, given)
            if (result.returncode, result.stdout, result.stderr) != (0, expected, b""):
                failures += 1
                print("FAIL %s %r: exit %d, stderr %r" % (name, args, result.returncode,
                                                          result.stderr))
                got = result.stdout.split(b"\n")
                for number, line in enumerate(expected.split(b"\n")):
                    if number >= len(got) or got[number] != line:
                        print("  line %d\n    expected %r\n    got      %r" % (
                            number + 1, line, got[number] if number < len(got) else None))
    print("%d batch runs, %d failed" % (runs, failures))
    return failures if runs else 1


def raw_bytes():
    """Input and output are bytes: a 0x1A (Ctrl+Z, the end of a text file
    on Windows) is a character of its field and ends nothing, CRLF input
    lines give LF output lines, and no CR is added (on Windows the streams
    are binary)."""
    given = b"1\x1a2\t\r\n\x1a\t\n100\t\r\n"
    expected = ("1\x1a2\t\terror\t'1\x1a2' ist kein gültiger Gleitkommawert.\n"
                "\x1a\t\terror\t'\x1a' ist kein gültiger Gleitkommawert.\n"
                "100\t27,77777778\tok\t\n").encode()
    result = run(["speed", "--batch", "--decimal-separator", ","], {}, given)
    ok = (result.returncode, result.stdout, result.stderr) == (0, expected, b"")
    if not ok:
        print("FAIL raw bytes: exit %d\n  expected %r\n  got      %r %r" % (
            result.returncode, expected, result.stdout, result.stderr))
    print("raw bytes: %s" % ("ok" if ok else "FAILED"))
    return 0 if ok else 1


def byte_order_mark():
    """A UTF-8 byte-order mark at the very start of the input is skipped,
    also when it arrives a byte at a time; anywhere else it is a character
    of the field."""
    failures = 0
    bom = b"\xef\xbb\xbf"
    no_number = "\ufeff1\t\terror\t'\ufeff1' ist kein gültiger Gleitkommawert.\n".encode()
    cases = [
        ("at the start", [bom + b"100\t\r\n" + bom + b"1\t\n"],
         b"100\t27,77777778\tok\t\n" + no_number),
        ("a byte at a time", [b"\xef", b"\xbb", b"\xbf100", b"\t\n"], b"100\t27,77777778\tok\t\n"),
        ("alone", [bom], b""),
        ("two of them", [bom + bom + b"1\t\n"], no_number),
        ("its start alone", [b"\xef\xbb"], b"\t\terror\tZeile 1 hat 1 Spalte, erwartet sind 2.\n"),
    ]
    for name, pieces, expected in cases:
        process = subprocess.Popen(COMMAND + ["speed", "--batch", "--decimal-separator", ","],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=environment({}))
        for piece in pieces:
            process.stdin.write(piece)
            process.stdin.flush()
            time.sleep(0.05)
        out, err = process.communicate(timeout=60)
        if (process.returncode, out, err) != (0, expected, b""):
            failures += 1
            print("FAIL byte-order mark %s: exit %d\n  expected %r\n  got      %r %r" % (
                name, process.returncode, expected, out, err))
    print("byte-order mark: %d cases, %d failed" % (len(cases), failures))
    return failures


def large_batch():
    """Far more than one read of input, CRLF and LF mixed, one line longer
    than the reader's buffer: every line answered, in order."""
    lines = []
    expected = []
    for n in range(40000):
        lines.append("\t%d%s" % (n, "\r" if n % 2 else ""))
        expected.append("%d,%d0\t%d\tok\t" % (n * 36 // 10, n * 36 % 10, n))
        if n == 20000:
            long_text = "9" * 100 + "x" * 300000
            lines.append(long_text + "\t")
            expected.append("%s\t\terror\t'%s' ist kein gültiger Gleitkommawert." % (
                long_text, long_text))
        if n == 30000:  # written in slices: none may part a surrogate pair
            long_text = "a" + "\U0001F3A2" * 100000 + "\u00e4"
            lines.append(long_text + "\t")
            expected.append("%s\t\terror\t'%s' ist kein gültiger Gleitkommawert." % (
                long_text, long_text))
    given = ("\n".join(lines)).encode()  # the last line without its line break
    result = run(["speed", "--batch", "--decimal-separator", ","], {}, given)
    got = result.stdout.decode("utf-8").split("\n")
    ok = result.returncode == 0 and got[-1] == "" and got[:-1] == expected
    if not ok:
        print("FAIL large batch: exit %d, %d lines for %d" % (
            result.returncode, len(got) - 1, len(expected)))
        for number, (want, have) in enumerate(zip(expected, got)):
            if want != have:
                print("  first difference at line %d: %r / %r" % (number + 1, want[:80], have[:80]))
                break
    print("large batch: %d lines, %s" % (len(expected), "ok" if ok else "FAILED"))
    return 0 if ok else 1


def terminal():
    """On a terminal each result line appears before the next input line is
    written: the output is flushed per line."""
    master, slave = pty.openpty()
    process = subprocess.Popen(COMMAND + ["speed", "--batch", "--decimal-separator", ","],
                               stdin=subprocess.PIPE, stdout=slave, stderr=subprocess.PIPE,
                               env=environment({}))
    os.close(slave)
    failures = 0
    for given, answer in ((b"\t10\n", b"36,00\t10\tok\t"), (b"100\t\n", b"100\t27,77777778\tok\t")):
        process.stdin.write(given)
        process.stdin.flush()
        received = b""
        while b"\n" not in received:
            ready, _, _ = select.select([master], [], [], 20)
            if not ready:
                break
            received += os.read(master, 4096)
        if received.replace(b"\r\n", b"\n") != answer + b"\n":
            failures += 1
            print("FAIL terminal: after %r expected %r, got %r" % (given, answer, received))
    process.stdin.close()
    process.wait(timeout=20)
    os.close(master)
    if process.returncode != 0:
        failures += 1
        print("FAIL terminal: exit %d" % process.returncode)
    print("terminal: %s" % ("ok" if failures == 0 else "FAILED"))
    return failures


# The batch's longest line, without its line break, as --help, the manual
# page and docs/command-line.md state it.
MAX_LINE = 16 * 1024 * 1024


def too_long(number):
    return ("\t\terror\tZeile %d ist länger als 16 MiB (16777216 Bytes ohne Zeilenende) "
            "und wurde übergangen.\n" % number)


def long_lines():
    """Lines of up to MAX_LINE bytes (a CR before the LF not counted) are
    held whole; a longer one, however long and wherever it ends, gets one
    row that says so, and the next line is answered as usual."""
    nul = b"\0"  # a line without a tab: a short row, whatever its length
    wrong = "\t\terror\tZeile %d hat 1 Spalte, erwartet sind 2.\n"
    given = b"".join([
        nul * MAX_LINE + b"\n",
        nul * MAX_LINE + b"\r\n",
        nul * (MAX_LINE + 1) + b"\n",
        b"100\t\n",
        nul * (MAX_LINE + 1) + b"\r\n",
        b"\t36\r\n",
        nul * (3 * MAX_LINE) + b"\n",  # passed over across many reads
        nul * (MAX_LINE + 1),  # the last line, without its line break
    ])
    expected = "".join([wrong % 1, wrong % 2, too_long(3), "100\t27,77777778\tok\t\n",
                        too_long(5), "129,60\t36\tok\t\n", too_long(7), too_long(8)]).encode()
    result = run(["speed", "--batch", "--decimal-separator", ","], {}, given)
    ok = (result.returncode, result.stdout, result.stderr) == (0, expected, b"")
    if not ok:
        print("FAIL long lines: exit %d, stderr %r\n  expected %r\n  got      %r" % (
            result.returncode, result.stderr, expected, result.stdout[:2000]))
    print("long lines: %s" % ("ok" if ok else "FAILED"))
    return 0 if ok else 1


def memory():
    """A line of the longest length held costs a small multiple of its size
    at the peak: its field text and the error message that quotes it, UTF-16
    both, about 4 times the line. The bound is generous; a copy more would
    break it. A far longer line is never held: it costs no more than the
    longest one's bytes. (Peak resident memory, not time.)"""
    failures = 0
    # The peak of all children so far: the smaller one is measured first,
    # its line generated as it is read (a child started while this process
    # holds a large input would count that too).
    over = 100 * 1000 * 1000
    result = subprocess.run(
        ["bash", "-c", 'head -c %d /dev/zero | tr "\\0" 9 | "$0" speed --batch' % over, CLI],
        capture_output=True, env=environment(C_LOCALE), timeout=60)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
    bound = 2 * MAX_LINE + 32 * 1024 * 1024
    ok = (result.returncode, result.stdout) == (0, too_long(1).encode()) and peak <= bound
    print("memory: a line of %.1f MB, passed over, peak %.1f MB, bound %.1f MB: %s" % (
        over / 1e6, peak / 1e6, bound / 1e6, "ok" if ok else "FAILED"))
    failures += 0 if ok else 1

    text = "9" * 100 + "x" * (MAX_LINE - 1 - 100)
    given = (text + "\t\n").encode()  # MAX_LINE bytes and its LF
    result = run(["speed", "--batch", "--decimal-separator", ","], {}, given)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
    expected = ("%s\t\terror\t'%s' ist kein gültiger Gleitkommawert.\n" % (text, text)).encode()
    bound = 5 * len(given) + 32 * 1024 * 1024
    ok = result.returncode == 0 and result.stdout == expected and peak <= bound
    print("memory: a line of %.1f MB, peak %.1f MB (%.2f times), bound %.1f MB: %s" % (
        len(given) / 1e6, peak / 1e6, peak / len(given), bound / 1e6, "ok" if ok else "FAILED"))
    if result.returncode != 0 or result.stdout != expected:
        print("FAIL memory: exit %d, %d bytes of output for %d" % (
            result.returncode, len(result.stdout), len(expected)))
    failures += 0 if ok else 1
    return failures


def run_limited(limit, args, given):
    """Runs the program with its address space limited to `limit` bytes
    (ulimit -v); None when it cannot even be started so."""
    def limit_memory():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    try:
        result = subprocess.run([CLI] + args, input=given, capture_output=True,
                                env=environment(GERMAN), timeout=60, preexec_fn=limit_memory)
    except OSError:
        return None
    if result.returncode == 127 and b"error while loading shared libraries" in result.stderr:
        return None
    return result


def least_limit(args, given, expected):
    """The least address-space limit, to 256 KiB, under which the program
    gives `expected` (status and standard output) for a small input."""
    def works(limit):
        result = run_limited(limit, args, given)
        return result is not None and (result.returncode, result.stdout) == expected
    low, high = 1 << 20, 8 << 30
    if not works(high):
        raise AssertionError("%r does not run even with 8 GiB of address space" % (args,))
    while high - low > 256 * 1024:
        middle = (low + high) // 2
        if works(middle):
            high = middle
        else:
            low = middle
    return high


def scan_limits(name, args, given, answered, out_of_memory, start, step):
    """Runs `args` under ever larger limits from `start` on, until the input
    is answered. Each run must end in one of two ways: answered, or the
    German word for out of memory; never with an abort or a library
    exception's name. At least one run must run out of memory."""
    failures = 0
    seen = set()
    for n in range(200):
        limit = start + n * step
        result = run_limited(limit, args, given)
        if result is None:
            continue
        got = (result.returncode, result.stdout, result.stderr)
        if got == answered:
            seen.add("answered")
            break
        if got in out_of_memory:
            seen.add("out of memory")
            continue
        failures += 1
        print("FAIL %s under %d KiB: exit %d, stderr %r, stdout %r" % (
            name, limit // 1024, result.returncode, result.stderr[:300], result.stdout[:300]))
        break
    if failures == 0 and seen != {"answered", "out of memory"}:
        failures += 1
        print("FAIL %s: from %d KiB on in steps of %d KiB: %s" % (
            name, start // 1024, step // 1024, ", ".join(sorted(seen)) or "nothing ran"))
    print("%s: %s" % (name, "ok" if failures == 0 else "FAILED"))
    return failures


def memory_limit():
    """Under a limited address space (ulimit -v) nothing aborts the
    program: a line far longer than the batch holds is passed over; a line
    that fits but whose answer does not gets the row "Zu wenig
    Arbeitsspeicher" and status 71 and the batch goes on; the one case says
    the same on standard error. The limits are found from the least one the
    program runs under, so they hold wherever the libraries' sizes differ."""
    failures = 0
    batch = ["speed", "--batch", "--decimal-separator", ","]
    base = least_limit(batch, b"100\t\n", (0, b"100\t27,77777778\tok\t\n"))
    print("memory limit: the batch runs from %d KiB on" % (base // 1024))

    # A line of 256 MiB, generated as it is read, under room for 48 MiB more.
    limit = base + 48 * 1024 * 1024
    command = ('{ head -c %d /dev/zero; printf "\\n100\\t\\n"; } | '
               '(ulimit -v %d; exec "$0" "$@")' % (256 * 1024 * 1024, limit // 1024))
    result = subprocess.run(["bash", "-c", command, CLI] + batch, capture_output=True,
                            env=environment(C_LOCALE), timeout=60)
    got = (result.returncode, result.stdout, result.stderr)
    expected = (0, (too_long(1) + "100\t27,77777778\tok\t\n").encode(), b"")
    if got != expected:
        failures += 1
        print("FAIL a line of 256 MiB under %d KiB\n  expected %r\n  got      %r" % (
            limit // 1024, expected, got))
    print("memory limit: a line of 256 MiB passed over: %s" % ("ok" if got == expected else "FAILED"))

    # A line of 12 MiB and a short one: from the least limit on, up to where
    # the long one is answered.
    text = "x" * (12 * 1024 * 1024)
    given = (text + "\t\n1\t\n").encode()
    answered = (0, ("%s\t\terror\t'%s' ist kein gültiger Gleitkommawert.\n1\t0,27777778\tok\t\n"
                    % (text, text)).encode(), b"")
    out_of_memory = {
        (71, b"\t\terror\tZu wenig Arbeitsspeicher.\n1\t0,27777778\tok\t\n",
         "zelvano-cli: Zu wenig Arbeitsspeicher: 1 Zeile nicht berechnet (Zeile 1)\n".encode()),
        (71, b"", b"zelvano-cli: Zu wenig Arbeitsspeicher\n"),
    }
    failures += scan_limits("memory limit, batch", batch, given, answered, out_of_memory, base,
                            6 * 1024 * 1024)

    # One case with the longest argument a program can be given (128 KiB).
    one = ["speed", "--kmh"]
    base = least_limit(one + ["1"], b"", (0, b"m/s: 0,27777778\n"))
    text = "x" * (128 * 1024 - 1)
    answered = (2, b"", invalid(text).encode())
    out_of_memory = {(71, b"", b"zelvano-cli: Zu wenig Arbeitsspeicher\n")}
    failures += scan_limits("memory limit, one case", one + [text], b"", answered, out_of_memory,
                            base, 64 * 1024)
    return failures


if __name__ == "__main__":
    if not VERSION:
        sys.exit("ZELVANO_VERSION is not set (CTest sets it from project())")
    mode = ARGS[1]
    # node itself is no terminal's: the program asks node whether its
    # standard output is one, so the terminal mode applies under node.
    skipped_under_wrapper = ("memory", "memory-limit") if NODE else ("terminal", "memory", "memory-limit")
    if WRAPPER and mode in skipped_under_wrapper:
        print("%s: skipped under %s (see run_cli_tests.py)" % (mode, os.path.basename(WRAPPER[0])))
        sys.exit(77)
    if mode == "one-case":
        sys.exit(1 if one_case() else 0)
    if mode == "batch":
        sys.exit(1 if batch(ARGS[2]) + byte_order_mark() + raw_bytes() else 0)
    if mode == "memory":
        sys.exit(memory())
    if mode == "memory-limit":
        sys.exit(1 if memory_limit() else 0)
    if mode in ("memory-sanitized", "memory-limit-sanitized"):
        print("%s: skipped, the sanitizers' own memory would be measured" % mode)
        sys.exit(77)
    if mode == "long-lines":
        sys.exit(long_lines())
    if mode == "large-batch":
        sys.exit(large_batch())
    if mode == "terminal":
        sys.exit(1 if terminal() else 0)
    sys.exit("unknown mode " + mode)
