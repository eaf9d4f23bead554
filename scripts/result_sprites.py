"""Draws the result screens' atlas: the diamond, the gold coin, the buttons, the panel, the speech bubble
and the video mark, as flat shapes with smooth edges, written as a PNG with its sprite sheet.

No imaging library is needed: each sprite is a coverage function sampled four times per pixel.
"""

import json
import math
import os
import struct
import zlib

SAMPLES = 4


def inside_round_rect(x, y, w, h, r):
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x <= w and 0 <= y <= h


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def fill(self, left, top, w, h, shape, color):
        """Paints color over the box where shape(x, y) (box coordinates, y down) holds."""
        for py in range(h):
            for px in range(w):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                            hits += 1
                if not hits:
                    continue
                alpha = color[3] * hits / (SAMPLES * SAMPLES)
                dst = self.pixels[(top + py) * self.width + left + px]
                out_a = alpha + dst[3] * (1 - alpha)
                for c in range(3):
                    dst[c] = (color[c] * alpha + dst[c] * dst[3] * (1 - alpha)) / out_a if out_a else 0
                dst[3] = out_a

    def write_png(self, path):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for x in range(self.width):
                rows.extend(round(max(0, min(1, v)) * 255) for v in self.pixels[y * self.width + x])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                      chunk(b"IEND", b""))


def rgb(hex_color, alpha=1.0):
    return [int(hex_color[i:i + 2], 16) / 255 for i in (0, 2, 4)] + [alpha]


def diamond(canvas, left, top, size):
    s = size
    crown = [(0.22 * s, 0.18 * s), (0.78 * s, 0.18 * s), (0.96 * s, 0.40 * s), (0.5 * s, 0.92 * s),
             (0.04 * s, 0.40 * s)]
    canvas.fill(left, top, s, s, lambda x, y: inside_polygon(x, y, crown), rgb("2fa8f0"))
    table = [(0.22 * s, 0.18 * s), (0.78 * s, 0.18 * s), (0.96 * s, 0.40 * s), (0.04 * s, 0.40 * s)]
    canvas.fill(left, top, s, s, lambda x, y: inside_polygon(x, y, table), rgb("8fdcff"))
    facet = [(0.36 * s, 0.40 * s), (0.64 * s, 0.40 * s), (0.5 * s, 0.92 * s)]
    canvas.fill(left, top, s, s, lambda x, y: inside_polygon(x, y, facet), rgb("5cc4fb"))
    glint = [(0.30 * s, 0.22 * s), (0.42 * s, 0.22 * s), (0.36 * s, 0.36 * s)]
    canvas.fill(left, top, s, s, lambda x, y: inside_polygon(x, y, glint), rgb("ffffff", 0.9))


def coin(canvas, left, top, size):
    r = size / 2
    canvas.fill(left, top, size, size, lambda x, y: (x - r) ** 2 + (y - r) ** 2 <= (r - 2) ** 2, rgb("e49b16"))
    canvas.fill(left, top, size, size, lambda x, y: (x - r) ** 2 + (y - r) ** 2 <= (r * 0.78) ** 2, rgb("ffcc33"))
    canvas.fill(left, top, size, size,
                lambda x, y: abs(x - r) <= r * 0.14 and abs(y - r) <= r * 0.46, rgb("e49b16"))


def round_box(canvas, left, top, w, h, radius, fill, edge=None, edge_width=0, shadow=None):
    if shadow:
        canvas.fill(left, top, w, h, lambda x, y: inside_round_rect(x, y - 6, w, h - 6, radius), shadow)
        h -= 6
    if edge:
        canvas.fill(left, top, w, h, lambda x, y: inside_round_rect(x, y, w, h, radius), edge)
    e = edge_width
    canvas.fill(left, top, w, h, lambda x, y: inside_round_rect(x - e, y - e, w - 2 * e, h - 2 * e, radius - e),
                fill)


def bubble(canvas, left, top, w, h):
    body_left = 28
    tail = [(0, h * 0.78), (body_left + 30, h * 0.52), (body_left + 30, h * 0.86)]
    shape = lambda x, y: inside_round_rect(x - body_left, y, w - body_left, h, 34) or inside_polygon(x, y, tail)
    canvas.fill(left, top, w, h, shape, rgb("2b2f3a"))
    inner = lambda x, y: (inside_round_rect(x - body_left - 5, y - 5, w - body_left - 10, h - 10, 29) or
                          inside_polygon(x - 6, y, tail))
    canvas.fill(left, top, w, h, inner, rgb("ffffff"))


def video_mark(canvas, left, top, size):
    round_box(canvas, left, top, size, size, size * 0.22, rgb("ffffff"))
    play = [(size * 0.36, size * 0.26), (size * 0.76, size * 0.5), (size * 0.36, size * 0.74)]
    canvas.fill(left, top, size, size, lambda x, y: inside_polygon(x, y, play), rgb("2e9e4a"))


# name: (left, top, width, height, painter)
SPRITES = {
    "diamond": (0, 0, 128, 128, lambda c, l, t, w, h: diamond(c, l, t, w)),
    "coin": (136, 0, 128, 128, lambda c, l, t, w, h: coin(c, l, t, w)),
    "video": (272, 0, 64, 64, lambda c, l, t, w, h: video_mark(c, l, t, w)),
    "btn_green": (0, 136, 224, 66, lambda c, l, t, w, h: round_box(
        c, l, t, w, h, 28, rgb("3cc25c"), shadow=rgb("23853c"))),
    "btn_orange": (232, 136, 224, 66, lambda c, l, t, w, h: round_box(
        c, l, t, w, h, 28, rgb("fa9e33"), shadow=rgb("c66d12"))),
    "panel": (0, 210, 216, 232, lambda c, l, t, w, h: round_box(
        c, l, t, w, h, 26, rgb("fff8ec"), edge=rgb("f2b552"), edge_width=5)),
    "bubble": (224, 210, 232, 124, lambda c, l, t, w, h: bubble(c, l, t, w, h)),
}
WIDTH, HEIGHT = 464, 448


def write(path):
    canvas = Canvas(WIDTH, HEIGHT)
    sheet = []
    for name, (left, top, w, h, paint) in SPRITES.items():
        paint(canvas, left, top, w, h)
        sheet.append({"name": name, "rect": [left, top, w, h]})
    os.makedirs(os.path.dirname(path), exist_ok=True)
    canvas.write_png(path)
    with open(path + ".sprites.json", "w") as out:
        out.write('{\n "sprites": [\n' + ",\n".join("  " + json.dumps(entry) for entry in sheet) + "\n ]\n}\n")
