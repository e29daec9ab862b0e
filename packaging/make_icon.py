#!/usr/bin/env python3
"""Draws the game's icon, packaging/nimbora.png (256x256): a diver falling head first through a
halo over the canyon's evening sky. Plain Python, no libraries: run it again after changing it."""
import struct
import sys
import zlib

SIZE = 256
SAMPLES = 4  # per axis, for smooth edges


def hex_color(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def inside_polygon(x, y, points):
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def inside_rounded_square(x, y, margin, radius):
    lo, hi = margin, SIZE - margin
    if not (lo <= x <= hi and lo <= y <= hi):
        return False
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def halo(x, y, front):
    """The ring around the diver's waist; the front half is drawn over the body, the back under it."""
    ring = in_ellipse(x, y, 128, 84, 68, 24) and not in_ellipse(x, y, 128, 84, 54, 12)
    return ring and ((y >= 84) == front)


MOUNTAINS = [(8, 200), (60, 150), (96, 178), (150, 120), (200, 168), (248, 132), (248, 256), (8, 256)]
DIVER = [
    [(114, 150), (142, 150), (150, 96), (106, 96)],  # body
    [(108, 100), (84, 56), (96, 50), (122, 96)],  # legs
    [(148, 100), (172, 56), (160, 50), (134, 96)],
    [(112, 150), (80, 176), (88, 186), (124, 160)],  # arms
    [(144, 150), (176, 176), (168, 186), (132, 160)],
]


def sample(x, y):
    if not inside_rounded_square(x, y, 8, 48):
        return None
    top, bottom = hex_color("#f5b83d"), hex_color("#b0472a")
    t = (y - 8) / 240
    color = tuple(a + (b - a) * t for a, b in zip(top, bottom))
    if inside_polygon(x, y, MOUNTAINS):
        color = hex_color("#7a2e1c")
    if halo(x, y, front=False):
        color = hex_color("#fff6d8")
    if (x - 128) ** 2 + (y - 170) ** 2 <= 20 ** 2 or any(inside_polygon(x, y, p) for p in DIVER):
        color = hex_color("#0f2f57")
    if halo(x, y, front=True):
        color = hex_color("#fff6d8")
    return color


def render():
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = sample(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / SAMPLES ** 2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
            chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "packaging/nimbora.png"
    with open(out, "wb") as f:
        f.write(png(render()))
