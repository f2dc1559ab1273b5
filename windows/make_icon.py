#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs PNG pictures (each square, at most 256 pixels) into one Windows icon file, each
# picture kept as PNG inside it (as Windows reads them since Vista).
#   make_icon.py OUT.ico IN.png...
import struct
import sys


def size_of(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        raise SystemExit("not a PNG picture")
    return struct.unpack(">II", png[16:24])


def main():
    out, inputs = sys.argv[1], sys.argv[2:]
    pictures = []
    for name in inputs:
        with open(name, "rb") as f:
            png = f.read()
        w, h = size_of(png)
        if w != h or w > 256:
            raise SystemExit(f"{name}: {w}x{h} is not a square of at most 256 pixels")
        pictures.append((w, png))
    pictures.sort()
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries, data = b"", b""
    for w, png in pictures:
        # Width and height 0 stand for 256; no palette; 1 plane; 32 bits per pixel.
        entries += struct.pack("<BBBBHHII", w % 256, w % 256, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    with open(out, "wb") as f:
        f.write(header + entries + data)


main()
