#!/usr/bin/env python3
"""Draws the editor's small tree images and the chooser bitmap as 16x16 24-bit BMP files."""
import struct
import sys
from pathlib import Path

W = H = 16
BG = (255, 0, 255)  # magenta: the transparent colour of tree images


def bmp(pixels):
    row = W * 3
    pad = (4 - row % 4) % 4
    data = bytearray()
    for y in range(H - 1, -1, -1):  # bottom-up
        for x in range(W):
            r, g, b = pixels[y][x]
            data += bytes((b, g, r))
        data += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


def canvas():
    return [[BG for _ in range(W)] for _ in range(H)]


def rect(p, x0, y0, x1, y1, c, fill=True):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if fill or x in (x0, x1) or y in (y0, y1):
                p[y][x] = c


def folder(p, dx=0, dy=0, c=(240, 200, 60)):
    rect(p, 1 + dx, 3 + dy, 6 + dx, 4 + dy, c)
    rect(p, 1 + dx, 5 + dy, 12 + dx, 12 + dy, c)
    rect(p, 1 + dx, 5 + dy, 12 + dx, 12 + dy, (120, 90, 0), fill=False)


def bell():
    p = canvas()
    c, o = (250, 210, 40), (130, 90, 0)
    for y in range(3, 12):
        half = 2 + (y - 3) // 2
        rect(p, 8 - half, y, 7 + half, y, c)
    rect(p, 2, 12, 13, 12, o)
    rect(p, 7, 1, 8, 2, o)
    rect(p, 7, 13, 8, 14, (200, 30, 30))
    return p


def tag(p, dx=0, dy=0, c=(220, 40, 40)):
    rect(p, 3 + dx, 4 + dy, 11 + dx, 10 + dy, c)
    rect(p, 3 + dx, 4 + dy, 11 + dx, 10 + dy, (90, 0, 0), fill=False)
    rect(p, 5 + dx, 6 + dy, 6 + dx, 7 + dy, (255, 255, 255))


def one_tag():
    p = canvas()
    tag(p)
    return p


def tags():
    p = canvas()
    tag(p, -2, -2, (60, 160, 60))
    tag(p, 2, 3)
    return p


def one_folder():
    p = canvas()
    folder(p)
    return p


def folders():
    p = canvas()
    folder(p, 0, -2, (200, 170, 60))
    folder(p, 3, 2)
    return p


def chooser():
    p = [[(212, 208, 200) for _ in range(W)] for _ in range(H)]
    rect(p, 0, 0, 15, 15, (64, 64, 64), fill=False)
    for x in (4, 8, 12):
        rect(p, x - 1, 9, x, 10, (0, 0, 0))
    return p


IMAGES = {
    "icoAlaEditor.bmp": bell,
    "icoGrp.bmp": one_folder,
    "icoCls.bmp": one_tag,
    "icoClss.bmp": tags,
    "icoGrps.bmp": folders,
    "PicChoose.bmp": chooser,
}


# ---- the main window's toolbar: copy, delete, paste, flat view


def page(p, x0, y0, x1, y1, c=(255, 255, 255), o=(60, 60, 60)):
    rect(p, x0, y0, x1, y1, c)
    rect(p, x0, y0, x1, y1, o, fill=False)
    for y in range(y0 + 2, y1 - 1, 2):
        rect(p, x0 + 2, y, x1 - 2, y, (120, 120, 160))


def copy_pages():
    p = canvas()
    page(p, 1, 1, 9, 11)
    page(p, 6, 4, 14, 14)
    return p


def delete_cross():
    p = canvas()
    c = (200, 20, 20)
    for i in range(2, 14):
        rect(p, i - 1, i, i, i, c)
        rect(p, 14 - i, i, 15 - i, i, c)
    return p


def paste_board():
    p = canvas()
    rect(p, 1, 2, 11, 14, (170, 120, 60))
    rect(p, 1, 2, 11, 14, (90, 60, 20), fill=False)
    rect(p, 4, 1, 8, 3, (90, 90, 90))
    page(p, 6, 6, 14, 15)
    return p


def flat_list():
    p = canvas()
    for y in (2, 6, 10, 14):
        rect(p, 1, y - 1, 3, y, (40, 90, 200))
        rect(p, 5, y - 1, 14, y, (60, 60, 60))
    return p


IMAGES.update({
    "tbrCopy.bmp": copy_pages,
    "tbrDelete.bmp": delete_cross,
    "tbrPaste.bmp": paste_board,
    "tbrFlat.bmp": flat_list,
})

if __name__ == "__main__":
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    for name, draw in IMAGES.items():
        (out / name).write_bytes(bmp(draw()))
