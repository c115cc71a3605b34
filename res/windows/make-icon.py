#!/usr/bin/env python3
"""Writes the Windows icon of the program from its PNG:

    make-icon.py res/zelvano.png OUT.ico

One image of 128 x 128 pixels in 256 colours (8 bits per pixel), stored as
a bitmap with its AND mask, the form every version of Windows reads. The
colours are the PNG's, reduced to 255 plus black; a pixel at least half
transparent in the PNG is transparent in the icon: its mask bit set and its
colour black (the screen shows through unchanged).
"""
import struct
import sys

from PIL import Image

SIZE = 128


def icon(png_path):
    picture = Image.open(png_path).convert("RGBA")
    if picture.size != (SIZE, SIZE):
        picture = picture.resize((SIZE, SIZE), Image.LANCZOS)
    alpha = picture.getchannel("A")
    opaque = Image.new("RGB", picture.size, (0, 0, 0))
    opaque.paste(picture.convert("RGB"), mask=alpha)
    indexed = opaque.quantize(colors=255, method=Image.MEDIANCUT, dither=Image.NONE)
    palette = indexed.getpalette()[:255 * 3]
    palette += [0, 0, 0] * (256 - len(palette) // 3)  # black last: transparent pixels
    black = 255
    pixels = indexed.load()
    transparency = alpha.load()

    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0, 0, 0, 0, 256, 0)
    colours = b"".join(struct.pack("<BBBB", palette[3 * i + 2], palette[3 * i + 1],
                                   palette[3 * i], 0) for i in range(256))
    rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):  # bottom-up
        row = bytearray()
        bits = 0
        mask = bytearray()
        for x in range(SIZE):
            clear = transparency[x, y] < 128
            row.append(black if clear else pixels[x, y])
            bits = (bits << 1) | clear
            if x % 8 == 7:
                mask.append(bits)
                bits = 0
        rows.append(bytes(row))  # 128 bytes: a multiple of 4
        mask_rows.append(bytes(mask) + b"\0" * (-len(mask) % 4))
    image = header + colours + b"".join(rows) + b"".join(mask_rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make-icon.py PNG ICO")
    data = icon(sys.argv[1])
    with open(sys.argv[2], "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
