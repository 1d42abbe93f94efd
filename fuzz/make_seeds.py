#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
"""Writes the fuzzer's seed files into corpus/: small valid bitmaps of every
layout the reader knows, one broken file for each way a picture can be bad,
and the game's own pictures. Run it from anywhere after changing the list;
the files it writes are committed."""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")
BITMAPS = os.path.join(HERE, "..", "bitmaps")


def bmp(width, height, bits, data, *, header=40, compression=0, palette=(),
        used=0, masks=(), offset=None, planes=1):
    """A BMP file: file header, info header, masks, colour table, pixels."""
    core = header == 12
    if core:
        info = struct.pack("<IHHHH", 12, width & 0xFFFF, height & 0xFFFF, planes, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, height, planes, bits,
                           compression, len(data), 3780, 3780, used, 0)
        if header > 40:
            info += b"".join(struct.pack("<I", m) for m in masks)
        info = info.ljust(header, b"\0")
    extra = b"".join(struct.pack("<I", m) for m in masks) if header == 40 else b""
    table = b"".join(struct.pack("<BBB", c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF)
                     + (b"" if core else b"\0") for c in palette)
    start = 14 + len(info) + len(extra) + len(table)
    if offset is None:
        offset = start
    body = info + extra + table
    if offset > start:
        body += b"\0" * (offset - start)
    return b"BM" + struct.pack("<IHHI", 14 + len(body) + len(data), 0, 0, offset) + body + data


def rows(pixel_rows):
    """Pads each row to a multiple of four bytes."""
    out = b""
    for r in pixel_rows:
        out += r + b"\0" * ((-len(r)) % 4)
    return out


GREYS = [i * 0x111111 for i in range(16)]
RGB2x2 = rows([bytes([0, 0, 255, 0, 255, 0]), bytes([255, 0, 0, 255, 255, 255])])

valid = {
    "valid-1bit.bmp": bmp(9, 2, 1, rows([b"\xA5\x80", b"\x5A\x00"]), palette=[0, 0xFFFFFF]),
    "valid-4bit.bmp": bmp(3, 2, 4, rows([b"\x01\x20", b"\xF3\x40"]), palette=GREYS),
    "valid-8bit-used.bmp": bmp(3, 3, 8, rows([b"\0\1\2", b"\3\2\1", b"\0\0\3"]),
                               palette=[0xFF0000, 0xFF00, 0xFF, 0xFFFFFF], used=4),
    "valid-16bit-555.bmp": bmp(2, 2, 16, rows([b"\x00\x7C\xE0\x03", b"\x1F\x00\xFF\x7F"])),
    "valid-16bit-565.bmp": bmp(2, 2, 16, rows([b"\x00\xF8\xE0\x07", b"\x1F\x00\xFF\xFF"]),
                               compression=3, masks=[0xF800, 0x07E0, 0x001F]),
    "valid-24bit.bmp": bmp(2, 2, 24, RGB2x2),
    "valid-24bit-topdown.bmp": bmp(2, -2, 24, RGB2x2),
    "valid-32bit.bmp": bmp(2, 1, 32, b"\x00\x00\xFF\x00\xFF\xFF\xFF\x00"),
    "valid-32bit-v4-masks.bmp": bmp(2, 1, 32, b"\x11\x22\x33\x44\x55\x66\x77\x88", header=108,
                                    compression=3, masks=[0xFF0000, 0xFF00, 0xFF]),
    "valid-24bit-v5.bmp": bmp(2, 2, 24, RGB2x2, header=124),
    "valid-24bit-52.bmp": bmp(2, 2, 24, RGB2x2, header=52),
    "valid-24bit-56.bmp": bmp(2, 2, 24, RGB2x2, header=56),
    "valid-core-4bit.bmp": bmp(2, 2, 4, rows([b"\x0F", b"\xF0"]), header=12, palette=GREYS),
    "valid-core-24bit.bmp": bmp(2, 2, 24, RGB2x2, header=12),
    # runs, a literal, a move, row ends and the picture's end
    "valid-rle8.bmp": bmp(4, 4, 8, b"\x04\x01\x00\x00\x00\x03\x02\x03\x01\x00\x01\x01"
                          b"\x00\x02\x01\x01\x02\x02\x00\x01",
                          compression=1, palette=[0, 0xFF0000, 0xFF00, 0xFF], used=4),
    "valid-rle4.bmp": bmp(4, 4, 4, b"\x04\x12\x00\x00\x00\x03\x12\x30\x00\x00\x02\x33\x00\x01",
                          compression=2, palette=GREYS),
    "valid-gap-before-pixels.bmp": bmp(2, 2, 24, RGB2x2, offset=80),
}

base = valid["valid-24bit.bmp"]


def patched(data, at, fmt, value):
    b = bytearray(data)
    struct.pack_into(fmt, b, at, value)
    return bytes(b)


broken = {
    "bad-empty.bmp": b"",
    "bad-signature-only.bmp": b"BM",
    "bad-header-cut.bmp": base[:30],
    "bad-2bit.bmp": patched(base, 28, "<H", 2),
    "bad-palette-300.bmp": bmp(2, 2, 8, rows([b"\0\1", b"\1\0"]), palette=[0x808080] * 300, used=300),
    "bad-width-0.bmp": patched(base, 18, "<i", 0),
    "bad-width-negative.bmp": patched(base, 18, "<i", -2),
    "bad-height-0.bmp": patched(base, 22, "<i", 0),
    "bad-height-int-min.bmp": patched(base, 22, "<i", -2**31),
    "bad-pixels-cut.bmp": base[:-3],
    "bad-offset-past-end.bmp": patched(base, 10, "<I", len(base) + 100),
    "bad-huge-in-tiny-file.bmp": patched(patched(base, 18, "<i", 30000), 22, "<i", 30000),
    "bad-rle8-no-end.bmp": bmp(4, 4, 8, b"\x04\x01\x00\x00", compression=1, palette=[0, 0xFF], used=2),
    "bad-masks-split.bmp": bmp(2, 1, 32, b"\0" * 8, compression=3, masks=[0xF0F000, 0xFF00, 0xFF]),
    "bad-planes-2.bmp": patched(base, 26, "<H", 2),
}

os.makedirs(OUT, exist_ok=True)
for name, data in {**valid, **broken}.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
for name in sorted(os.listdir(BITMAPS)):
    if name.endswith(".bmp"):
        shutil.copyfile(os.path.join(BITMAPS, name), os.path.join(OUT, "game-" + name.replace(" ", "-")))
