#!/usr/bin/env python3
"""Runs the command-line examples the documents show and checks that the
program prints what they say.

    documented_examples.py [--run-under WRAPPER] ZELVANO_CLI DOCUMENT...

An example is a fenced block right after the line

    <!-- zelvano-cli output -->

Each line of the block that starts with "$ " is a command, run by bash with
`zelvano-cli` standing for the program under test (through WRAPPER, such as
tools/wine-run.sh, when given) in the German locale; the lines after it, up
to the next command, are what it prints, standard output and standard error
together as a terminal shows them. A line "…" stands for lines left out. A
command must end with status 0; an example that shows another status prints
it itself (`...; echo "exit $?"`).

A command line of zelvano-cli ("$ " and the program's name) outside such a
block is an example nothing checks, and fails the test too.

A plain-text read-me (DOCUMENT ending in .txt) shows command lines without
their output: each indented line that starts with "zelvano-cli " is run
without its redirections, on empty input, and must not be refused as a
malformed command line (status 64), so that a renamed page or option
cannot stay in it.
"""
import os
import re
import shlex
import subprocess
import sys

MARKER = "<!-- zelvano-cli output -->"
FENCE = "```"
GAP = "…"


class Example:
    def __init__(self, document, line, command):
        self.document = document
        self.line = line
        self.command = command
        self.expected = []

    def where(self):
        return "%s:%d" % (self.document, self.line)


def read_examples(document):
    """The examples of DOCUMENT and the unchecked command lines in it."""
    examples, unchecked = [], []
    lines = open(document, encoding="utf-8").read().split("\n")
    marked, in_block, checked, example = False, False, False, None
    for number, line in enumerate(lines, start=1):
        stripped = line.strip()
        if stripped.startswith(FENCE):
            if in_block:
                in_block, example = False, None
            else:
                in_block, checked, marked = True, marked, False
            continue
        if in_block and checked:
            if line.startswith("$ "):
                example = Example(document, number, line[2:])
                examples.append(example)
            elif example is None:
                raise SystemExit("%s:%d: a checked block starts with a command (\"$ \")"
                                 % (document, number))
            else:
                example.expected.append(line)
            continue
        if stripped == MARKER:
            marked = True
        elif stripped:
            marked = False
        if stripped.startswith("$ ") and "zelvano-cli" in stripped:
            unchecked.append("%s:%d: %s" % (document, number, stripped))
    if in_block:
        raise SystemExit("%s: a block is not closed" % document)
    return examples, unchecked


def read_command_lines(document):
    """The command lines of a plain-text read-me, as Examples without output."""
    examples = []
    lines = open(document, encoding="utf-8").read().split("\n")
    for number, line in enumerate(lines, start=1):
        if line.startswith((" ", "\t")) and line.strip().startswith("zelvano-cli "):
            command = re.sub(r"\s*[<>]\s*\S+", "", line.strip())
            examples.append(Example(document, number, command))
    return examples


def check_command_line(example, program):
    status, output = run(example, program)
    if status != 64:
        return 0
    print("FAIL %s: refused as malformed: %s" % (example.where(), example.command))
    for line in output.splitlines():
        print("    %s" % line)
    return 1


def matches(expected, actual):
    """Whether the lines ACTUAL are EXPECTED, where a line GAP in EXPECTED
    stands for any number of lines (none included)."""
    if not expected:
        return not actual
    if expected[0] == GAP:
        rest = expected[1:]
        return any(matches(rest, actual[start:]) for start in range(len(actual) + 1))
    return bool(actual) and actual[0] == expected[0] and matches(expected[1:], actual[1:])


# (expected, actual, matches): the gap's rule, so that a mistake in it
# cannot let every example pass.
MATCH_CASES = [
    (["a", "b"], ["a", "b"], True),
    (["a", "b"], ["a", "b", "c"], False),
    (["a", "b"], ["a"], False),
    (["a", GAP], ["a", "b", "c"], True),
    (["a", GAP, "c"], ["a", "c"], True),
    (["a", GAP, "c"], ["a", "b", "c", "d"], False),
    ([GAP, "c", GAP], ["a", "b", "c", "d"], True),
    ([GAP, "x", GAP], ["a", "b", "c"], False),
    ([], [], True),
    ([], [""], False),
]


def check_matcher():
    wrong = [case for case in MATCH_CASES if matches(case[0], case[1]) != case[2]]
    for expected, actual, result in wrong:
        print("FAIL the gap rule: %r against %r should be %s" % (expected, actual, result))
    return len(wrong)


def run(example, program):
    # The program runs in the German locale (whose decimal comma Qt knows by
    # its name, installed or not); the shell in one it surely has.
    script = "zelvano-cli() { LC_ALL=de_DE.UTF-8 %s \"$@\"; }\n%s" % (
        shlex.join(program), example.command)
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("LANG", "LANGUAGE") and not key.startswith("LC_")}
    environment["LC_ALL"] = "C.UTF-8"
    result = subprocess.run(["bash", "-c", script], stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            env=environment, timeout=60)
    return result.returncode, result.stdout.decode("utf-8", errors="replace")


def check(example, program):
    status, output = run(example, program)
    actual = output.split("\n")
    if actual and actual[-1] == "":
        actual.pop()
    expected = list(example.expected)
    while expected and expected[-1] == "":
        expected.pop()
    if status == 0 and matches(expected, actual):
        return 0
    print("FAIL %s: $ %s" % (example.where(), example.command))
    if status != 0:
        print("  ended with status %d" % status)
    print("  the document shows:")
    for line in expected:
        print("    %r" % line)
    print("  the program printed:")
    for line in actual:
        print("    %r" % line)
    return 1


def main(arguments):
    wrapper = []
    if arguments[:1] == ["--run-under"]:
        wrapper, arguments = [arguments[1]], arguments[2:]
    if len(arguments) < 2:
        raise SystemExit(__doc__)
    program = wrapper + [os.path.abspath(arguments[0])]
    failures = check_matcher()
    checked = 0
    for document in arguments[1:]:
        if document.endswith(".txt"):
            examples, unchecked, checker = read_command_lines(document), [], check_command_line
        else:
            examples, unchecked = read_examples(document)
            checker = check
        for line in unchecked:
            print("FAIL %s: an example outside a checked block (%s)" % (line, MARKER))
        failures += len(unchecked)
        if not examples:
            print("FAIL %s: no example of zelvano-cli" % document)
            failures += 1
        for example in examples:
            failures += checker(example, program)
            checked += 1
    verdict = "ok" if failures == 0 else "%d FAILED" % failures
    print("%d examples and command lines: %s" % (checked, verdict))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
