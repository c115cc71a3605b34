#!/usr/bin/python3
"""A speech-dispatcher output module that writes each utterance to a file
instead of speaking it: the text of a message as it was handed over
(markup taken out), a character or a key as its name, each on a line of its
own (a line break inside an utterance becomes a blank).

    speech_to_file.py CONFIG     (speech-dispatcher starts it)

CONFIG is the module's configuration file, whose one line `SpokenFile PATH`
names the file. The module speaks speech-dispatcher's module protocol on
standard input and output: every message is "spoken" at once, between the
events of its beginning and its end. Written for the end-to-end test with
Orca, in place of the generic module, which in speech-dispatcher 0.12
(Debian 13) hands a character message over as stray bytes.
"""

import html
import re
import sys

MESSAGES = {"SPEAK", "CHAR", "KEY", "SOUND_ICON"}
# The settings blocks: the reply to the command, and the reply once its
# lines have come.
SETTINGS = {
    "SET": ("203 OK RECEIVING SETTINGS", "203 OK SETTINGS RECEIVED"),
    "AUDIO": ("207 OK RECEIVING AUDIO SETTINGS", "203 OK AUDIO INITIALIZED"),
    "LOGLEVEL": ("207 OK RECEIVING LOGLEVEL SETTINGS", "203 OK LOG LEVEL SET"),
}


def reply(*lines):
    sys.stdout.write("".join(line + "\n" for line in lines))
    sys.stdout.flush()


def read_block():
    """The lines up to the one holding only a full stop; a line that the
    server began with a second full stop gets back its own."""
    lines = []
    for line in sys.stdin:
        line = line.rstrip("\n")
        if line == ".":
            break
        lines.append(line[1:] if line.startswith("..") else line)
    return lines


def spoken_text(kind, lines):
    text = "\n".join(lines)
    if kind == "SPEAK":
        text = html.unescape(re.sub(r"<[^>]*>", "", text))
    return " ".join(text.split())


def spoken_file(config):
    with open(config, encoding="utf-8") as conf:
        for line in conf:
            words = line.split(None, 1)
            if len(words) == 2 and words[0] == "SpokenFile":
                return words[1].strip().strip('"')
    raise SystemExit(f"{config}: no SpokenFile line")


def main():
    path = spoken_file(sys.argv[1])
    if sys.stdin.readline().strip() != "INIT":
        raise SystemExit("the server did not begin with INIT")
    reply("299-speech_to_file: writing to " + path, "299 OK LOADED SUCCESSFULLY")
    for line in sys.stdin:
        command = line.strip()
        if command in MESSAGES:
            reply("202 OK RECEIVING MESSAGE")
            text = spoken_text(command, read_block())
            reply("200 OK SPEAKING", "701 BEGIN")
            if text:
                with open(path, "a", encoding="utf-8") as spoken:
                    spoken.write(text + "\n")
            reply("702 END")
        elif command in SETTINGS:
            receiving, received = SETTINGS[command]
            reply(receiving)
            read_block()
            reply(received)
        elif command == "LIST VOICES":
            reply("200-de\tde\tMALE1", "200 OK VOICE LIST SENT")
        elif command in ("STOP", "PAUSE"):
            pass  # every message is over as soon as it came
        elif command.startswith("DEBUG"):
            reply("200 OK DEBUGGING")
        elif command == "QUIT":
            reply("210 OK QUIT")
            return
        else:
            reply("300 ERR UNKNOWN COMMAND")


if __name__ == "__main__":
    main()
