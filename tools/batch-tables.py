#!/usr/bin/env python3
"""Writes large, seeded batch tables for zelvano-cli: one table per page and
decimal separator, for comparing the output of two builds byte for byte
(tools/check-arm64.sh).

    batch-tables.py [--rows N] [--seed S] [--cli ZELVANO_CLI] OUTDIR

writes OUTDIR/<page>.<separator name>.tsv for every page of zelvano-cli
(the pages and their fields as its --help lists them, from the page
descriptions; by default build/cli/zelvano-cli) and the separators comma
(,), point (.) and arabic (U+066B, a two-byte UTF-8 character); each table
has N lines (default 200000). The same seed gives the same tables. A page
or field without a realistic range here (REALISTIC) stops it at once.

The lines mix realistic cases with every shape a line can take: one empty
field (a result), all filled (the notice), several empty, too few and too
many columns, CRLF line ends; and field texts that reach every rule of
reading and writing a number: blanks, signs, a separator alone, negative
zero, exponents with and without digits, exponents that stop at 500, long
digit strings beyond the 19 digits read exactly, mantissas as long as the
extended range (4933 digits, around the largest whole number that reads),
values beyond the double and the extended range and below them, the 64-bit
limits of whole numbers, near ties of the written digits, the other
separators, other scripts' digits, invalid UTF-8 and plain junk.

Each page's lines are made once, with placeholders for "the separator" and
"another separator"; the tables of the three separators then differ only in
the characters that stand for them.
"""
import argparse
import os
import random
import re
import subprocess
import sys

# Placeholders in the made lines; bytes the lines never hold otherwise.
SEP, OTHER1, OTHER2 = b"\x01", b"\x02", b"\x03"

# name: (the separator, the two others)
SEPARATORS = {
    "comma": (b",", b".", "\u066b".encode()),
    "point": (b".", b",", "\u066b".encode()),
    "arabic": ("\u066b".encode(), b",", b"."),
}

# Realistic ranges of each field (low, high, decimals), by page and field key.
REALISTIC = {
    "launch": {"initial": (0, 60, 2), "target": (0, 120, 2), "time": (0.5, 12, 2),
               "accel": (0.1, 6, 2)},
    "capacity": {"per-train": (4, 40, 0), "interval": (15, 240, 1), "per-hour": (100, 3600, 0)},
    "speed": {"kmh": (0, 300, 1), "ms": (0, 100, 3)},
}

# A page's line of --help: "  zelvano-cli speed    [--kmh TEXT] [--ms TEXT]".
HELP_LINE = re.compile(r"^  zelvano-cli (\S+) +((?:\[--\S+ TEXT\] ?)+)$")


def described_pages(cli):
    """The pages and their field keys in order, as `cli --help` lists them."""
    help_text = subprocess.run([cli, "--help"], check=True, stdout=subprocess.PIPE).stdout
    pages = {}
    for line in help_text.decode("utf-8").splitlines():
        match = HELP_LINE.match(line)
        if match:
            pages[match.group(1)] = re.findall(r"\[--(\S+) TEXT\]", match.group(2))
    if not pages:
        sys.exit("batch-tables.py: %s --help lists no page" % cli)
    return pages


def realistic_ranges(pages):
    """Each page's realistic ranges in the order of its fields; stops at once
    where REALISTIC and the page descriptions disagree."""
    problems = []
    for page, keys in pages.items():
        ranges = REALISTIC.get(page)
        if ranges is None:
            problems.append("no ranges for the page %s (calc/%s.h)" % (page, page))
            continue
        problems += ["no range for the field --%s of calc/%s.h" % (key, page)
                     for key in keys if key not in ranges]
        problems += ["a range for --%s, which calc/%s.h does not describe" % (key, page)
                     for key in ranges if key not in keys]
    problems += ["ranges for the page %s, which calc/pages.h does not describe" % page
                 for page in REALISTIC if page not in pages]
    if problems:
        sys.exit("batch-tables.py: REALISTIC disagrees with the page descriptions:\n  "
                 + "\n  ".join(problems))
    return {page: [REALISTIC[page][key] for key in keys] for page, keys in pages.items()}

DIGITS = b"0123456789"

# Texts no reading accepts, and texts at the edges of what it accepts.
FIXED_TEXTS = [
    b"", b" ", b"   ", b"+", b"-", b"E", b"e", b"E5", b"e-5", SEP + b"E", b"+" + SEP + b"e-",
    b"- 5", b"1 e5", b"5 " + SEP + b"5", b"1 2", b"--1", b"+-1", b"1-", b"1+", b"1e+-5",
    b"1" + SEP + b"2" + SEP + b"3", SEP + SEP, b"1" + SEP + SEP + b"5", b"1e5" + SEP + b"5",
    b"1E", b"1E+", b"1e-", b"1e0000000005", b"1e10000", b"1e4999", b"1e0499", b"1e00500",
    b"1e500", b"1e501", b"9e4931", b"1e4932", b"1.2e4932".replace(b".", SEP), b"1e-4950",
    b"1e-4951", b"3e-4951", b"1e-4952", b"1e-5000", b"1e-499", b"1e999", b"1e1000",
    b"0x10", b"NaN", b"nan", b"INF", b"-INF", b"inf", b"Infinity", b"1,000.5", b"1.000,5",
    b"<b>1</b>", b"%s%n%d", b"\t", b"1\x002", b"\x00", b"\xff", b"1\xfe", b"\xc3", b"\xc3\x28",
    b"\xe2\x82", b"\xed\xa0\x80", b"\xf4\x90\x80\x80", b"\xc0\xb1",
    "\u00a01".encode(), "1\u00a0".encode(), "\u0661\u0662".encode(), "\uff11\uff12".encode(),
    "\u06f1".encode(), "\u200f5".encode(), "5\u202f".encode(), "\U0001d7cf".encode(),
    "١".encode(), "12€".encode(), b"ABC", b"abc", b"1a", b"a1", b"1d5", b"1D5", b"E1E1",
    b"0" + SEP + b"5E-", b"\x7f", b"\x0b1", b"1\r", b" -0 ", b"-" + SEP, b"+" + SEP,
    SEP, SEP + b"5", b"5" + SEP, b"00012", b"-0", b"-0" + SEP + b"000", b"-0e5", b"0e0",
    b"9223372036854775807", b"9223372036854775808", b"-9223372036854775808",
    b"-9223372036854775809", b"9223372036854775807" + SEP + b"5", b"18446744073709551616",
    b"9" * 18, b"9" * 18 + SEP + b"995", b"9" * 19, b"1" + b"0" * 18, b"1e18", b"1e17",
    b"999999999999999999" + SEP + b"5", b"1" + SEP + b"5e20", b"1" + SEP + b"7976931348623157e308",
    b"1" + SEP + b"7976931348623159e308", b"1e308", b"2e308", b"4" + SEP + b"9e-324",
    b"2" + SEP + b"4703282292062327e-324", b"2" + SEP + b"5e-324", b"1e-330", b"1e-308",
    b"2" + SEP + b"2250738585072014e-308", b"2" + SEP + b"675", b"0" + SEP + b"995",
    b"1" + SEP + b"005", b"0" + SEP + b"125", b"0" + SEP + b"005", b"0" + SEP + b"004",
    b"-0" + SEP + b"006", b"1" + SEP + b"45", b"3" + SEP + b"6", b"9" + SEP + b"80665",
    b"0" + SEP + b"1", b"0" + SEP + b"3", b"1e27", b"1e28", b"1e-27", b"1e-28",
    b"12345678901234567891", b"1234567890123456789" + SEP + b"5",
    b"0" + SEP + b"00000000000000000000000000001", b"1" + b"0" * 40 + SEP + b"0" * 40,
]

# The whole numbers of a mantissa's digits around the largest that reading
# accepts, wherever the separator stands: (2^64 - 1) × 2^16320 is the
# largest extended value, and from half a unit above it on the whole number
# rounds up to 2^16384 and overflows. Their decimal digits, 4933 each.
def _overflow_edges():
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)
    first_overflowing = 2**16384 - 2**16319
    offsets = (-2**16319, -2**16300, -1000, -2, -1, 0, 1, 2, 10**40, 2**16319 - 1)
    return [str(first_overflowing + d).encode() for d in offsets]


OVERFLOW_EDGES = _overflow_edges()
MOST_WHOLE_DIGITS = 4933  # 10^4933 > 2^16384 > 10^4932

# Characters of the junk texts: everything reading looks at, and more.
JUNK_ALPHABET = [bytes([c]) for c in b"0123456789+-eE x#;'\"\\%"] + [
    SEP, SEP, SEP, OTHER1, OTHER2, b"\x00", b"\r", b"\x80", b"\xff",
    "\u00a0".encode(), "\u0663".encode(), "ß".encode(), "\u2212".encode(),
]


class Maker:
    def __init__(self, rng):
        self.rng = rng

    def digits(self, count):
        return bytes(self.rng.choices(DIGITS, k=count))

    def sign(self):
        r = self.rng.random()
        return b"-" if r < 0.08 else b"+" if r < 0.11 else b""

    def ordinary(self):
        """A plain decimal number: digits, perhaps a separator and decimals."""
        rng = self.rng
        whole = self.digits(rng.choice((0, 1, 1, 1, 2, 2, 3, 4, 6)))
        if rng.random() < 0.55:
            fraction = SEP + self.digits(rng.choice((0, 1, 1, 2, 2, 3, 5, 8, 12)))
        else:
            fraction = b""
        if not whole and len(fraction) <= 1:
            whole = self.digits(1)
        return self.sign() + whole + fraction

    def with_exponent(self):
        rng = self.rng
        letter = rng.choice((b"E", b"e"))
        exponent_sign = rng.choice((b"", b"", b"+", b"-", b"-"))
        r = rng.random()
        if r < 0.55:
            exponent = str(rng.randint(0, 30)).encode()
        elif r < 0.7:
            exponent = str(rng.randint(280, 340)).encode()
        elif r < 0.85:
            exponent = str(rng.randint(4890, 4990)).encode()
        elif r < 0.9:
            exponent = b""
        elif r < 0.95:
            exponent = b"0" * rng.randint(1, 12) + str(rng.randint(0, 600)).encode()
        else:
            exponent = str(rng.randint(400, 20000)).encode()
        return self.ordinary() + letter + exponent_sign + exponent

    def long_digits(self):
        """More significant digits than are read exactly."""
        rng = self.rng
        count = rng.randint(18, 45)
        text = self.digits(count)
        if rng.random() < 0.3:  # only zeros beyond the 19th digit
            text = text[:19] + b"0" * (count - 19)
        if rng.random() < 0.7:
            cut = rng.randint(0, len(text))
            text = text[:cut] + SEP + text[cut:]
        if rng.random() < 0.2:
            text = b"0" * rng.randint(1, 25) + text
        if rng.random() < 0.3:
            text += rng.choice((b"e", b"E")) + str(rng.randint(-40, 40)).encode()
        return self.sign() + text

    def near_tie(self):
        """A value whose written digits sit next to a rounding boundary."""
        rng = self.rng
        whole = str(rng.randint(0, 99999)).encode()
        decimals = rng.choice((1, 2, 8, 17))
        digits = self.digits(decimals - 1) + b"5"
        tail = rng.choice((b"", b"", b"0000000001", b"9999999999", b"00000000000000000000001"))
        return self.sign() + whole + SEP + digits + tail

    def blanks(self, text):
        rng = self.rng
        return b" " * rng.choice((0, 1, 1, 3)) + text + b" " * rng.choice((0, 0, 1, 2))

    def other_separator(self):
        return self.ordinary().replace(SEP, self.rng.choice((OTHER1, OTHER2))) + \
            (b"" if self.rng.random() < 0.5 else self.rng.choice((OTHER1, OTHER2)) + b"5")

    def junk(self):
        rng = self.rng
        return b"".join(rng.choice(JUNK_ALPHABET) for _ in range(rng.randint(1, 9)))

    def long_text(self):
        rng = self.rng
        r = rng.random()
        if r < 0.4:
            return self.digits(rng.randint(60, 400))
        if r < 0.7:
            return b"0" * rng.randint(60, 400) + SEP + self.digits(rng.randint(1, 40))
        return b" " * rng.randint(40, 300) + self.ordinary() + b" " * rng.randint(0, 300)

    def huge_mantissa(self):
        """A mantissa of about as many digits as the extended range has."""
        rng = self.rng
        r = rng.random()
        if r < 0.4:
            digits = rng.choice(OVERFLOW_EDGES)
        elif r < 0.6:  # 19 digits read exactly, then only zeros
            digits = rng.choice(OVERFLOW_EDGES)[:19]
            digits += b"0" * (MOST_WHOLE_DIGITS + rng.randint(-2, 1) - 19)
        else:
            count = MOST_WHOLE_DIGITS + rng.randint(-3, 2)
            digits = rng.choice((b"1", b"10", b"11", b"118", b"119", b"9")) + self.digits(count)
            digits = digits[:count]
        point = rng.choice((1, 1, 2, 20, rng.randint(0, len(digits))))
        text = digits[:point] + SEP + digits[point:] if point < len(digits) else digits
        if rng.random() < 0.3:
            text = b"0" * rng.randint(1, 30) + text
        if rng.random() < 0.3:
            text += b"e-" + str(rng.randint(0, 499)).encode()
        return self.sign() + text

    def realistic(self, low, high, decimals):
        value = self.rng.uniform(low, high)
        text = ("%.*f" % (decimals, value)).encode()
        return text.replace(b".", SEP)

    def filled(self):
        """The text of a filled field, from every kind above."""
        rng = self.rng
        r = rng.random()
        if r < 0.36:
            return self.ordinary()
        if r < 0.48:
            return str(rng.randint(-5, 500)).encode()
        if r < 0.60:
            return self.with_exponent()
        if r < 0.68:
            return self.long_digits()
        if r < 0.74:
            return self.near_tie()
        if r < 0.80:
            text = rng.choice(FIXED_TEXTS)
            return text if text else b"0"
        if r < 0.86:
            return self.blanks(self.ordinary())
        if r < 0.90:
            return self.other_separator()
        if r < 0.96:
            return self.junk()
        if r < 0.985:
            return rng.choice((b"0", b"-0", SEP, b"-" + SEP, b"0" + SEP + b"0", b"0e99", b"-0e-99"))
        if r < 0.9995:
            return self.long_text()
        return self.huge_mantissa()


def make_line(maker, ranges):
    rng = maker.rng
    columns = len(ranges)
    r = rng.random()
    if r < 0.02:  # too few columns (an empty line among them)
        count = rng.randint(1, columns - 1)
        fields = [maker.filled() if rng.random() < 0.7 else b"" for _ in range(count)]
    elif r < 0.04:  # too many
        count = columns + rng.randint(1, 3)
        fields = [maker.filled() if rng.random() < 0.7 else b"" for _ in range(count)]
    else:
        if r < 0.30:  # a realistic case with one field to compute
            fields = [maker.realistic(*limits) for limits in ranges]
            if rng.random() < 0.1:
                fields[rng.randrange(columns)] = maker.filled()
            empty = {rng.randrange(columns)}
        else:
            fields = [maker.filled() for _ in range(columns)]
            s = rng.random()
            if s < 0.70:
                empty = {rng.randrange(columns)}  # one field to compute
            elif s < 0.80:
                empty = set()  # all filled: the notice
            else:
                empty = set(rng.sample(range(columns), rng.randint(2, columns)))
        for i in empty:
            fields[i] = b""
    line = b"\t".join(fields)
    return line + (b"\r\n" if rng.random() < 0.03 else b"\n")


def write_tables(out_dir, rows, seed, pages):
    ranges = realistic_ranges(pages)
    os.makedirs(out_dir, exist_ok=True)
    for page_number, page in enumerate(pages):
        maker = Maker(random.Random(seed * 10 + page_number))
        table = b"".join(make_line(maker, ranges[page]) for _ in range(rows))
        for name, (separator, other1, other2) in SEPARATORS.items():
            text = table.replace(SEP, separator).replace(OTHER1, other1).replace(OTHER2, other2)
            with open(os.path.join(out_dir, "%s.%s.tsv" % (page, name)), "wb") as f:
                f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", type=int, default=200000)
    parser.add_argument("--seed", type=int, default=11)
    parser.add_argument("--cli", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                      "..", "build", "cli", "zelvano-cli"))
    parser.add_argument("out_dir")
    args = parser.parse_args()
    write_tables(args.out_dir, args.rows, args.seed, described_pages(args.cli))


if __name__ == "__main__":
    main()
