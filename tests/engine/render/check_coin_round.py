"""The coin round in Chinese and English: the HUD with its dark tally panels at the top left and the
big red countdown of the last seconds, the orange end banner, and the result screen with its green
double button; the two languages differ in their texts."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

folder = sys.argv[1]


def dark(rgb):
    return rgb[0] + rgb[1] < 110


def red(rgb):
    return rgb[0] > 200 and rgb[1] < 130 and rgb[2] < 120


def orange(rgb):
    return rgb[0] > 220 and 120 < rgb[1] < 190 and rgb[2] < 90


def green(rgb):
    return rgb[1] > 170 and rgb[0] < 110 and rgb[2] < 120


def count(picture, test, box):
    left, top, right, bottom = box
    return sum(1 for y in range(top, bottom, 2) for x in range(left, right, 2) if test(picture.pixel(x, y)))


def differing(a, b, box):
    left, top, right, bottom = box
    return sum(1 for y in range(top, bottom, 2) for x in range(left, right, 2) if a.pixel(x, y) != b.pixel(x, y))


shots = {}
for name in ("coin-hud", "coin-end", "coin-result"):
    for language in ("zh", "en"):
        path = os.path.join(folder, f"{name}-{language}.png")
        expect(os.path.exists(path), f"{path} was not saved")
        picture = shots[name, language] = Picture(path)
        expect((picture.width, picture.height) == (540, 960), f"{path} is {picture.width}x{picture.height}")
        expect_not_blank(picture)
        if name == "coin-hud":
            expect(count(picture, dark, (20, 30, 170, 150)) > 300, f"{path}: no dark tally panels at the top left")
            expect(count(picture, red, (170, 300, 370, 500)) > 150, f"{path}: no big red countdown")
        elif name == "coin-end":
            expect(count(picture, orange, (50, 340, 490, 500)) > 5000, f"{path}: no orange end banner")
        else:
            expect(count(picture, green, (120, 570, 420, 650)) > 2000, f"{path}: no green double button")

# The clock's title, the banner's words and the result's texts are the language table's.
for name, box in (("coin-hud", (170, 30, 370, 70)), ("coin-end", (50, 340, 490, 500)),
                  ("coin-result", (60, 230, 480, 720))):
    expect(differing(shots[name, "zh"], shots[name, "en"], box) > 60, f"{name}: both languages show the same texts")
