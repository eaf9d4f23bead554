"""Reads the 8-bit RGB and RGBA PNG files the renderer saves, for the windowed screenshot checks."""
import os
import struct
import zlib


class Picture:
    """Pixels of a PNG, row 0 at the top as the file stores them."""

    def __init__(self, path):
        data = open(path, "rb").read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(f"{path} is not a PNG")
        pos, chunks = 8, b""
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour = struct.unpack(">IIBB", body[:10])
                if depth != 8 or colour not in (2, 6):
                    raise ValueError(f"{path}: expected 8-bit RGB or RGBA")
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                chunks += body
            pos += 12 + length
        self.rows = _unfilter(zlib.decompress(chunks), self.width, self.height, self.channels)
        self.path = path

    def pixel(self, x, y):
        """The RGB of the pixel x from the left, y from the top."""
        start = x * self.channels
        return tuple(self.rows[y][start:start + 3])

    def sample(self, step):
        """Every step-th pixel of every step-th row, as (x, y, rgb)."""
        for y in range(0, self.height, step):
            for x in range(0, self.width, step):
                yield x, y, self.pixel(x, y)

    def colours(self, step=8):
        return {rgb for _, _, rgb in self.sample(step)}

    def count(self, test, step=2):
        """How many sampled pixels pass test(rgb)."""
        return sum(1 for _, _, rgb in self.sample(step) if test(rgb))


def _unfilter(raw, width, height, channels):
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return rows


def near(rgb, expected, tolerance=12):
    """Whether the colour is within tolerance of the expected one (0..255 channels) in every channel."""
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, expected))


def expect(condition, message):
    if not condition:
        raise SystemExit(f"FAIL: {message}")


def expect_not_blank(picture, least_colours=8):
    found = len(picture.colours())
    expect(found > least_colours, f"{picture.path} is nearly blank: {found} colours")
    return found


def load_shot(folder, name, size=(540, 960)):
    """The saved picture folder/name.png, which must exist, have the phone window's size and show something."""
    path = os.path.join(folder, name + ".png")
    expect(os.path.exists(path), f"{path} was not saved")
    picture = Picture(path)
    expect((picture.width, picture.height) == size, f"{path} is {picture.width}x{picture.height}")
    expect_not_blank(picture)
    return picture
